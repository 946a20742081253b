#include "testharness.h"

#include <cstdio>

namespace {
std::vector<char *> pointersTo(std::vector<std::string> &arguments)
{
    std::vector<char *> pointers;
    for (std::string &argument : arguments) {
        pointers.push_back(argument.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}
} // namespace

XcbApplication::XcbApplication(const char *programName)
    : arguments{programName, "-platform", "xcb"}, argv(pointersTo(arguments)),
      argc(int(arguments.size())), application(argc, argv.data())
{}

QStringList testArguments(int argc, char *argv[], int first)
{
    QStringList arguments{QString::fromLocal8Bit(argv[0])};
    for (int i = first; i < argc; ++i) {
        arguments.append(QString::fromLocal8Bit(argv[i]));
    }
    return arguments;
}

int runTestProgram(int argc, char *argv[], int argumentCount, const char *usage,
                   const std::function<int()> &body)
{
    if (argc <= argumentCount) {
        std::fprintf(stderr, "usage: %s %s [QTest arguments]\n", argv[0], usage);
        return 2;
    }
    try {
        return body();
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s: %s\n", argv[0], error.what());
        return 1;
    }
}
