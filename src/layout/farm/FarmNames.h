/*
 * Holds the farm scene's object names as shared constants, so the code that builds an object and
 * the code that looks it up use the same text. buildClockDial, for one, passes five of them to
 * UiBuilder as it creates the clock. Each is a plain pointer to characters, so compare contents,
 * with strcmp or a string_view, and not the pointers. No two constants share a text; keep it so,
 * or a lookup by name could no longer tell the objects apart. A script that spells a name out
 * itself has to change along with the value here.
 */
#pragma once
// The names of the farm scene's objects that scripts, tests and other components reach by name.
// docs/layout.md ("La granja") lists them with what each one does.
namespace layout::farm::names {

// --- the world ---------------------------------------------------------------------------------
inline constexpr const char* kBootstrap = "Arranque";
// The demo scene's camera is CamaraDemo, a literal in DemoScene.cpp; the names of that scene are
// not kept here.
inline constexpr const char* kCamera = "CamaraGranja";
inline constexpr const char* kFarmRoot = "Granja";
inline constexpr const char* kPlotMap = "MapaParcelas";
inline constexpr const char* kCropLayer = "MapaCultivos";
inline constexpr const char* kPlotMarker = "MarcaParcela";
inline constexpr const char* kGroundPainter = "Terrenos";
inline constexpr const char* kScreenManager = "GestorPantallas";
// By FarmAudio.h's account this one object carries both the music player and the frame rate
// request, so dropping it would lose the two together.
inline constexpr const char* kMusic = "Musica";
// The mine and the boat have two objects each, told apart by the first word: EntradaMina goes with
// EsperaMina, EntradaBarco with EsperaBarco.
inline constexpr const char* kMineEntry = "EntradaMina";
inline constexpr const char* kBoatEntry = "EntradaBarco";
inline constexpr const char* kMineWait = "EsperaMina";
inline constexpr const char* kBoatWait = "EsperaBarco";

// --- the HUD -----------------------------------------------------------------------------------
inline constexpr const char* kHud = "HUD";
// The counter says Oro and its text Monedas, so one name can't be derived from the other as
// ContadorAgua and TextoAgua suggest.
inline constexpr const char* kCoinCounter = "ContadorOro";
inline constexpr const char* kCoinText = "TextoMonedas";
// Differs from kWaterLabels only in its last letter, O against A; a slip there picks the other
// counter's object.
inline constexpr const char* kCoinLabels = "AnimaO";
inline constexpr const char* kWaterCounter = "ContadorAgua";
inline constexpr const char* kWaterText = "TextoAgua";
inline constexpr const char* kWaterLabels = "AnimaA";
inline constexpr const char* kExperience = "Experiencia";
// This value and TextLevel begin with Text, not with Texto like their neighbours, and a lookup
// needs that exact spelling.
inline constexpr const char* kExperienceText = "TextExperience";
inline constexpr const char* kLevelText = "TextLevel";
inline constexpr const char* kExperienceFill = "RellenoExperiencia";
inline constexpr const char* kPauseButton = "BotonPausa";
inline constexpr const char* kHintBar = "BarraAyuda";
inline constexpr const char* kHintText = "AyudaGranja";
inline constexpr const char* kEndPlantingButton = "BotonTerminarPlantar";
inline constexpr const char* kHudBlocker = "BloqueoHUD";
// The group that holds the dial, both hands and the text. buildClockDial also puts the Hora and
// ManejoHora components on it, so code after either of them looks here and not on the dial.
inline constexpr const char* kClock = "Reloj";
inline constexpr const char* kClockDial = "EsferaReloj";
// Built after the hour hand and so drawn over it; the order of the constants here has no say in
// that. Both hands fill the same 60 x 60 place as the dial, which keeps their turning point at its
// centre.
inline constexpr const char* kMinuteHand = "AgujaMinutos";
inline constexpr const char* kHourHand = "AgujaHoras";
// Created empty; Hora gets a handle to this label in clockText, so renaming it does not cut that
// link.
inline constexpr const char* kClockText = "TextoReloj";
inline constexpr const char* kFrameCounter = "ContadorFPS";
inline constexpr const char* kFrameCounterText = "TextoFPS";

// --- the screens -------------------------------------------------------------------------------
inline constexpr const char* kScreens = "Pantallas";
inline constexpr const char* kPlantPanel = "PanelPlantarOFertilizar";
inline constexpr const char* kPlantChoice = "BotonPlantar";
inline constexpr const char* kFertilizeChoice = "BotonFertilizar";
// The text names no particular panel, unlike BotonCerrarSemillas or BotonCerrarNivel, so another
// panel's close button needs a longer name of its own.
inline constexpr const char* kClosePlantPanel = "BotonCerrarPanel";
inline constexpr const char* kSeedPicker = "SeleccionadorSemilla";
inline constexpr const char* kSeedButtons = "ContenedorSemillas";
inline constexpr const char* kConfirmPlanting = "BotonConfirmarPlantar";
inline constexpr const char* kCloseSeedPicker = "BotonCerrarSemillas";
inline constexpr const char* kFertilizerPicker = "SeleccionadorFertilizante";
inline constexpr const char* kFertilizer1 = "BotonFertilizante1";
inline constexpr const char* kFertilizer2 = "BotonFertilizante2";
inline constexpr const char* kCloseFertilizerPicker = "BotonCerrarFertilizante";
inline constexpr const char* kLevelScreen = "PantallaNivel";
inline constexpr const char* kLevelPanel = "PanelNivel";
inline constexpr const char* kLevelBanner = "CintaNivel";
inline constexpr const char* kLevelUpText = "TextoNivelNuevo";
inline constexpr const char* kLevelUnlock = "DesbloqueoNivel";
inline constexpr const char* kLevelUnlockName = "NombreDesbloqueo";
inline constexpr const char* kCloseLevelScreen = "BotonCerrarNivel";
inline constexpr const char* kPauseScreen = "PantallaPausa";
inline constexpr const char* kResumeButton = "BotonContinuar";
inline constexpr const char* kPauseBackButton = "BotonVolverPausa";
inline constexpr const char* kPausePanel = "PanelPausa";
inline constexpr const char* kPauseExtraButtons = "BotonesPausa";
inline constexpr const char* kVolumeSlider = "DeslizadorVolumen";
inline constexpr const char* kVolumeText = "TextoVolumen";
inline constexpr const char* kFrameCounterButton = "BotonFPS";
// Spelled with a plain n: a search for the word with ñ would not match, as the bytes differ.
inline constexpr const char* kTextSizeButton = "BotonTamanoTexto";
inline constexpr const char* kPortraitNotice = "AvisoGirar";

// --- missions, the daily streak and the world events (MissionsMenu, StreakScreen, WeatherLayout)
inline constexpr const char* kMissionsButton = "BotonMisiones";
inline constexpr const char* kMissionsMark = "MarcaMisiones";
inline constexpr const char* kMissionsScreen = "PantallaMisiones";
inline constexpr const char* kMissionsList = "ListaMisiones";
inline constexpr const char* kCloseMissions = "BotonCerrarMisiones";
inline constexpr const char* kStreakScreen = "PantallaRacha";
inline constexpr const char* kStreakSlots = "BotonesRecompensas";
inline constexpr const char* kCloseStreak = "BotonCerrarRacha";
inline constexpr const char* kEvents = "EventosMundo";
// Each of the three world events has two names, with the kind of event first in one and last in
// the other: EventoLluvia and LluviaVisual.
inline constexpr const char* kRainEvent = "EventoLluvia";
inline constexpr const char* kDroughtEvent = "EventoSequia";
inline constexpr const char* kMigrationEvent = "EventoMigracion";
inline constexpr const char* kRainVisual = "LluviaVisual";
inline constexpr const char* kDroughtVisual = "SequiaVisual";
inline constexpr const char* kMigrationVisual = "MigracionVisual";
inline constexpr const char* kWeatherBanner = "AvisoTiempo";
inline constexpr const char* kNextLevel = "NivelSiguiente";
inline constexpr const char* kNextLevelText = "TextoNivelSiguiente";
inline constexpr const char* kWeatherText = "TextoTiempo";

// --- messages ----------------------------------------------------------------------------------
inline constexpr const char* kNotices = "Avisos";
// Easily mistaken for AvisoParcela, the plot's short notice further down; the two are separate
// objects.
inline constexpr const char* kNotice = "AvisoPartida";
inline constexpr const char* kNoticeText = "TextoAviso";
inline constexpr const char* kCloseNotice = "BotonCerrarAviso";

// --- short notices that answer a tap (FarmNotices) ---------------------------------------------
inline constexpr const char* kTapNotices = "AvisosBreves";
// In the three pairs below, the pill's name is Cartel followed by the notice's own:
// CartelAvisoParcela and AvisoParcela. Match whole names, since a search for a part would find
// both.
inline constexpr const char* kPlotNoticePill = "CartelAvisoParcela";
inline constexpr const char* kPlotNotice = "AvisoParcela";
inline constexpr const char* kCoinNoticePill = "CartelAvisoMonedas";
inline constexpr const char* kCoinNotice = "AvisoMonedas";
inline constexpr const char* kWaterNoticePill = "CartelAvisoAgua";
inline constexpr const char* kWaterNotice = "AvisoAgua";

// --- land, the well and the upgrades (LandLayout, WellLayout, UpgradesScreen) ------------------
inline constexpr const char* kCountdown = "CuentaAtras";
inline constexpr const char* kCountdownText = "TextoCuentaAtras";
inline constexpr const char* kUnlockPanel = "PanelDesbloqueo";
inline constexpr const char* kUnlockTokens = "TextoFichas";
inline constexpr const char* kUnlockPrice = "PrecioDesbloqueo";
inline constexpr const char* kConfirmUnlock = "BotonDesbloquear";
inline constexpr const char* kCloseUnlockPanel = "BotonCerrarDesbloqueo";
inline constexpr const char* kWell = "Pozo";
inline constexpr const char* kShopButton = "BotonTienda";
// The constant speaks of upgrades but the value is Tienda, the word its button, tokens and close
// button share.
inline constexpr const char* kUpgradesScreen = "Tienda";
inline constexpr const char* kShopTokens = "FichasTienda";
inline constexpr const char* kCloseShop = "BotonCerrarTienda";

// --- the first steps of a new farm (FirstStepsGuide) ----------------------------------------
inline constexpr const char* kFirstSteps = "PrimerosPasos";
inline constexpr const char* kFirstStepsBox = "CajaPrimerosPasos";
inline constexpr const char* kFirstStepsText = "TextoPrimerosPasos";
inline constexpr const char* kSkipFirstSteps = "BotonSaltarPrimerosPasos";
// This text is also the beginning of ManoPrimerosPasosParcela, so a match by prefix would catch
// both pointers.
inline constexpr const char* kFirstStepsPointer = "ManoPrimerosPasos";
inline constexpr const char* kFirstStepsPlotPointer = "ManoPrimerosPasosParcela";
inline constexpr const char* kFirstStepsGuide = "GuiaPrimerosPasos";

}  // namespace layout::farm::names
