// The pen records and the reconnect after every 31 saves.
#include <gtest/gtest.h>

#include "StoreFixture.h"
#include "store/AnimalRepository.h"
#include "store/StoreFaults.h"

namespace store_test {
namespace {

using store::StoreFaults;

// Runs the animal repository against an open store and checks the records read back, the log lines
// written and the save count. A single save raises the count even when it fails; a successful one
// that brings it above 30 reconnects the store and sets it back to zero. StoreFaults::FailNext
// arms a failure for a named store step, so it has to come before the call meant to meet it.
class AnimalRepositoryTest : public OpenStoreTest {
 protected:
  AnimalRepository& animals = AnimalRepository::Instance();
};

TEST_F(AnimalRepositoryTest, TheThirtyFirstSaveReconnectsAndCountingStartsAgain) {
  for (int i = 1; i <= 30; ++i) animals.SaveAnimal(Animal(CellPos{i, 0, 0}, 1));
  EXPECT_TRUE(log_.lines().empty());
  EXPECT_EQ(animals.GetCont(), 30);
  animals.SaveAnimal(Animal(CellPos{31, 0, 0}, 1));
  // The reconnect may still be running when the save returns, so the log and the count are read
  // after this wait.
  DBConnection::WaitForReconnect();
  EXPECT_EQ(infos(), (std::vector<std::string>{"Compactando", "Base de datos reconectada correctamente."}));
  EXPECT_EQ(animals.GetCont(), 0);
  log_.clear();
  animals.SaveAnimal(Animal(CellPos{32, 0, 0}, 1));
  EXPECT_EQ(animals.GetCont(), 1);
  EXPECT_TRUE(log_.lines().empty());
  EXPECT_EQ(animals.GetAllAnimales().size(), 32u);
}

// The values come out in the order SenalComida, faseCrecimiento, Edad, position, TipoAnimal, and
// the error line follows them. They differ from one another, so a swapped line would show.
TEST_F(AnimalRepositoryTest, AFailedWriteCountsAndListsTheLostValues) {
  Animal a(CellPos{-2, 7, 0}, 3);
  a.Edad = 12.5f;
  a.faseCrecimiento = 2;
  a.SenalComida = true;
  StoreFaults::FailNext("Animal.upsert");
  animals.SaveAnimal(a);
  EXPECT_EQ(animals.GetCont(), 1);
  EXPECT_EQ(log_.lines(),
            (std::vector<host::LogLine>{{host::LogLevel::Info, "true"},
                                        {host::LogLevel::Info, "2"},
                                        {host::LogLevel::Info, "12.5"},
                                        {host::LogLevel::Info, "-2,7,0"},
                                        {host::LogLevel::Info, "3"},
                                        {host::LogLevel::Error,
                                         "Error al guardar el animal: fallo provocado en el paso Animal.upsert"}}));
  EXPECT_FALSE(animals.GetAnimal(CellPos{-2, 7, 0}).has_value());
}

// 29 good saves and 3 failed ones bring the count to 32 with no reconnect, because a failed save
// does not start one. The next good save makes it 33, so the limit has to be tested as above 30,
// not as equal to 31.
TEST_F(AnimalRepositoryTest, AfterFailedWritesTheNextGoodSaveAboveThirtyReconnects) {
  for (int i = 0; i < 29; ++i) animals.SaveAnimal(Animal(CellPos{i, 0, 0}, 1));
  StoreFaults::FailNext("Animal.upsert", 3);
  for (int i = 0; i < 3; ++i) animals.SaveAnimal(Animal(CellPos{i, 1, 0}, 1));
  EXPECT_EQ(animals.GetCont(), 32);
  log_.clear();
  animals.SaveAnimal(Animal(CellPos{0, 2, 0}, 1));
  DBConnection::WaitForReconnect();
  EXPECT_EQ(infos(), (std::vector<std::string>{"Compactando", "Base de datos reconectada correctamente."}));
  EXPECT_EQ(animals.GetCont(), 0);
}

// The save has to open the store itself here; the connection reports its failure first, then the
// repository adds its own line.
TEST_F(AnimalRepositoryTest, WithoutAStoreASaveIsAnUnexpectedErrorWithoutValueLines) {
  closeStore();
  StoreFaults::FailNext("open");
  animals.SaveAnimal(Animal(CellPos{1, 1, 0}, 1));
  EXPECT_TRUE(infos().empty());
  ASSERT_EQ(errors().size(), 2u);
  EXPECT_TRUE(errors()[0].starts_with("Error al conectar a la base de datos: "));
  EXPECT_TRUE(errors()[1].starts_with("Error inesperado: "));
  EXPECT_EQ(animals.GetCont(), 1);
}

TEST_F(AnimalRepositoryTest, GetOrCreateMakesAnEmptyPenRecordThatCounts) {
  std::optional<Animal> a = animals.GetOrCreateAnimal(CellPos{3, -4, 0}, 2);
  ASSERT_TRUE(a.has_value());
  EXPECT_EQ(*a, Animal(CellPos{3, -4, 0}, 2));
  EXPECT_EQ(a->Edad, 0.0f);
  EXPECT_EQ(a->faseCrecimiento, 0);
  EXPECT_FALSE(a->SenalComida);
  EXPECT_EQ(animals.GetCont(), 1);
  EXPECT_EQ(animals.GetAnimal(CellPos{3, -4, 0}), a);
  EXPECT_EQ(animals.GetOrCreateAnimal(CellPos{3, -4, 0}, 1)->TipoAnimal, 2);  // found, kept
  EXPECT_EQ(animals.GetCont(), 1);
}

// A failed read returns a fresh record but does not store it: writing it would wipe the grown pen,
// and the count would reach 2.
TEST_F(AnimalRepositoryTest, GetOrCreateAfterAFailedReadDoesNotReplaceThePen) {
  Animal grown(CellPos{0, 0, 0}, 3);
  grown.faseCrecimiento = 4;
  animals.SaveAnimal(grown);
  StoreFaults::FailNext("Animal.find");
  EXPECT_EQ(animals.GetOrCreateAnimal(CellPos{0, 0, 0}, 0), Animal(CellPos{0, 0, 0}, 0));
  EXPECT_EQ(animals.GetCont(), 1);
  EXPECT_EQ(animals.GetAnimal(CellPos{0, 0, 0}), grown);
  EXPECT_TRUE(errors()[0].starts_with("Error al obtener el animal: "));
}

// The 40 records would pass the reconnect limit if saved singly; as a list they leave the count at
// 0.
TEST_F(AnimalRepositoryTest, SaveAnimalesWritesOneLineTheWholeListAndDoesNotCount) {
  std::vector<Animal> pens;
  for (int i = 0; i < 40; ++i) pens.emplace_back(CellPos{i, i, 0}, i % 4);
  animals.SaveAnimales(pens);
  EXPECT_EQ(infos(), std::vector<std::string>{"Accedido a Animal"});
  EXPECT_EQ(animals.GetCont(), 0);
  EXPECT_EQ(animals.GetAllAnimales().size(), 40u);
}

// Three writes pass and the fourth fails; the list is neither rolled back nor continued, so cells
// 0 to 2 remain of five.
TEST_F(AnimalRepositoryTest, SaveAnimalesKeepsTheRecordsBeforeAFailure) {
  std::vector<Animal> pens;
  for (int i = 0; i < 5; ++i) pens.emplace_back(CellPos{i, 0, 0}, 1);
  StoreFaults::FailNext("Animal.upsert", 1, /*skip=*/3);
  animals.SaveAnimales(pens);
  EXPECT_EQ(errors(), std::vector<std::string>{"Error al guardar los animales: fallo provocado en el paso Animal.upsert"});
  EXPECT_EQ(animals.GetAllAnimales().size(), 3u);
}

// A failed read returns the same empty result as a store without records; the error line is the
// difference.
TEST_F(AnimalRepositoryTest, ListsAndReadsFailWithTheirLines) {
  EXPECT_TRUE(animals.GetAllAnimales().empty());
  EXPECT_TRUE(log_.lines().empty());
  StoreFaults::FailNext("Animal.all");
  EXPECT_TRUE(animals.GetAllAnimales().empty());
  StoreFaults::FailNext("Animal.find");
  EXPECT_FALSE(animals.GetAnimal(CellPos{0, 0, 0}).has_value());
  EXPECT_EQ(errors(), (std::vector<std::string>{
                          "Error al obtener todos los animales: fallo provocado en el paso Animal.all",
                          "Error al obtener el animal: fallo provocado en el paso Animal.find"}));
}

// The cell is kept as comma-separated text, and both minus signs must survive the round trip.
TEST_F(AnimalRepositoryTest, ARecordGivesBackItsCell) {
  Animal a(CellPos{-7, -12, 0}, 1);
  EXPECT_EQ(a.PosicionSerializada, "-7,-12,0");
  EXPECT_EQ(a.GetPosicion(), (CellPos{-7, -12, 0}));
  animals.SaveAnimal(a);
  EXPECT_EQ(animals.GetAnimal(CellPos{-7, -12, 0})->GetPosicion(), (CellPos{-7, -12, 0}));
}

}  // namespace
}  // namespace store_test
