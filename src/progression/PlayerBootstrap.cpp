/*
 * Creates the stored player if there is none, discarding the returned copy.
 */
#include "progression/PlayerBootstrap.h"

#include "store/PlayerEntityRepository.h"

void PlayerBootstrap::onCreate() { (void)PlayerEntityRepository::Instance().GetOrCreatePlayer(); }
