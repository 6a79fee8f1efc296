// Version text of the executable.
namespace boltmere {
const char* VersionText() { return "0.1.0"; }
}  // namespace boltmere
