#include "app/shell.h"

int main(int argc, char** argv) { return runVeldo(argc, argv); }
