// The maker of each game's object, by game type.
#include "cclient/table/table_game.h"

// Each game module's maker.
std::unique_ptr<TableGameClass> Holdem_Make(TableClass* table);
std::unique_ptr<TableGameClass> Omaha_Make(TableClass* table);
std::unique_ptr<TableGameClass> BlackJack_Make(TableClass* table);
std::unique_ptr<TableGameClass> SevenCards_Make(TableClass* table);
std::unique_ptr<TableGameClass> Guts_Make(TableClass* table);
std::unique_ptr<TableGameClass> Pan_Make(TableClass* table);
std::unique_ptr<TableGameClass> Big2_Make(TableClass* table);
std::unique_ptr<TableGameClass> CPoker_Make(TableClass* table);

namespace {

// When set, this maker replaces the built-in switch for every in-range game type, including types
// the switch has no case for; setting nullptr restores the switch.
TableGameMaker g_maker = nullptr;

}  // namespace

void TableGame_SetMaker(TableGameMaker maker) { g_maker = maker; }

std::unique_ptr<TableGameClass> TableGame_Make(int32_t game_type, TableClass* table) {
  // The range check runs before the installed maker, so that maker only ever sees types from 0 to
  // kGameTypeCount - 1.
  if (game_type < 0 || game_type >= kGameTypeCount) return nullptr;
  if (g_maker != nullptr) return g_maker(game_type, table);
  // A type inside the range but without a case here falls to default and gives nullptr, as an
  // out-of-range type does.
  switch (game_type) {
    case GAMETYPE_PAN: return Pan_Make(table);
    case GAMETYPE_HOLDEM: return Holdem_Make(table);
    case GAMETYPE_GUTS: return Guts_Make(table);
    case GAMETYPE_BIG2: return Big2_Make(table);
    case GAMETYPE_CHINESE_POKER: return CPoker_Make(table);
    case GAMETYPE_BLACKJACK: return BlackJack_Make(table);
    case GAMETYPE_SEVEN_CARD_STUD: return SevenCards_Make(table);
    case GAMETYPE_OMAHA: return Omaha_Make(table);
    default: return nullptr;
  }
}
