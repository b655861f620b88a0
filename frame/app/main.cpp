// corvex-frame: the frame stand-in that drives the Corvex DTM on the simulated device.
#include <iostream>
#include <string>
#include <vector>

#include "frame/app/session/FrameSession.h"

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    frame::SessionOptions options;
    std::string error;
    if (!frame::ParseCommandLine(args, options, error)) {
        std::cerr << "corvex-frame: " << error << "\n" << frame::Usage();
        return 2;
    }
    frame::FrameSession session(options, std::cout, std::cerr);
    return session.Run();
}
