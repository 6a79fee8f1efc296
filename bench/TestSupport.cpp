// The tests' world helpers, compiled into the bench program so that the battle benches build
// their world as the battle tests do (the bench build has the tests folder on its include path,
// not the tests' sources).
#include "support/TableFixture.cpp"
#include "support/TestWorld.cpp"
