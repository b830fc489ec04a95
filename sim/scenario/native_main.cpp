// brassfit-scenarios: runs scenario files against the native simulated host.
#include <iostream>

#include "native_host.h"
#include "runner.h"

int main(int argc, char** argv) {
    return scenario::runnerMain(
        argc, argv, [] { return std::unique_ptr<scenario::Host>(new scenario::NativeHost()); }, std::cout,
        std::cerr);
}
