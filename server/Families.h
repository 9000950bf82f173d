#pragma once

namespace VantrelPuzzle::StandIn {

class StandInServer;

// Each game family installs its built-in answers and after-login notifies;
// one file per family, called once by the server's constructor.
void InstallItemFamily(StandInServer& server);       // items, assets, tickets
void InstallCharacterFamily(StandInServer& server);  // equipment, mounts, heroes, costumes, collections
void InstallStageShopFamily(StandInServer& server);  // stages, shop, quests, pass, total war, mail, attendance
void InstallRanchSearchFamily(StandInServer& server);  // buildings, ranch activities, search
void InstallBootFamily(StandInServer& server);       // purchases, account linking, the rest of the boot

}  // namespace VantrelPuzzle::StandIn
