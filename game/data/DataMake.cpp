/*
 * Creates the run's data services in three stages: tables, records, then the global source.
 */
#include "game/data/DataMake.h"

#include "game/core/RunService.h"
#include "game/data/DataCore.h"
#include "game/data/DataManager.h"
#include "game/data/DeviceInfo.h"
#include "game/data/GamePredata.h"
#include "game/data/GlobalDataSource.h"
#include "game/data/PhysicalContrl.h"
#include "game/data/Player.h"
#include "game/data/UniqueGUID.h"
#include "game/data/WeaponAttributeData.h"

namespace data_make {

void Tables() {
  Singleton<DataManager>::Make();
  Singleton<GamePredata>::Make();
  UniqueGUID::StartRun();
}

void Records() {
  // Has to precede DataCore below, whose constructor fetches the LocalIOManager instance.
  MakeRunService<KT::Data::LocalIOManager>(DeviceInfo::PersistRootPath());
  kelvo::Player::Make();
  PhysicalContrl::StartRun();
  // Constructing this also creates the registered model objects, here PlayerProxy.
  MakeRunService<KT::Data::DataCore>();
  WeaponAttributeData::StartRun();
}

void Sources() { GlobalDataSource::Make(); }

}  // namespace data_make
