#include "app/application.h"

// The one application object, constructed before main() runs.
static ApplicationClass application;

int main(int argc, char** argv) { return application.run(argc, argv); }
