// gridbrawl-sim: runs Gridbrawl matches without a window, through the game's own tick.
#include <iostream>

#include "sim_app.h"

int main(int argc, char** argv) { return sim::RunSimulator(argc, argv, std::cin, std::cout, std::cerr); }
