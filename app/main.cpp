// The boltmere executable: parses the command line and runs the application driver.
#include <iostream>

#include "app/AppDriver.h"

int main(int argc, char** argv) { return boltmere::AppDriver::Main(argc, argv, std::cout, std::cerr); }
