// Anchor of the game library; the game's subsystems live in the folders beside this file.
namespace boltmere {
const char* GameName() { return "Boltmere"; }
}  // namespace boltmere
