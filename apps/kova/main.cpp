/*
 * Hands the command line to RunKova and returns its result as the exit status.
 */
#include "station/app/run_kova.h"

int main(int argc, char** argv) {
  return station::app::RunKova(argc, argv);
}
