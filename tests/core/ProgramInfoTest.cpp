// Which arguments ask a program for its help or its version.

#include "core/ProgramInfo.h"

#include <gtest/gtest.h>

using kembrix::AskedForInfo;
using kembrix::InfoRequest;

TEST(ProgramInfo, askedForInfo_helpAnywhere_versionOnlyAlone)
{
    struct Case {
        QStringList arguments;
        InfoRequest expected;
    };
    const Case cases[] = {
        {{}, InfoRequest::None},
        {{"--help"}, InfoRequest::Help},
        {{"-h"}, InfoRequest::Help},
        {{"-?"}, InfoRequest::Help},
        {{"--ini", "VF.INI", "receive", "--help"}, InfoRequest::Help},
        {{"--version"}, InfoRequest::Version},
        {{"--version", "--help"}, InfoRequest::Help},
        // With a value, --version selects the controller version of kembrix-cli and kembrix-sim.
        {{"--version", "HZR-012.3", "show"}, InfoRequest::None},
        {{"--ini", "VF.INI", "--version"}, InfoRequest::None},
        {{"--versions"}, InfoRequest::None},
        {{"versions"}, InfoRequest::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AskedForInfo(c.arguments), c.expected) << c.arguments.join(' ').toStdString();
}
