// Entry point of the Windows host test program: the GoogleTest suite, or the
// log-order test's child session when started with its argument.
#include <gtest/gtest.h>

#include <cwchar>

#include "log_child.h"

int wmain(int argc, wchar_t** argv) {
    if (argc == 2 && std::wcscmp(argv[1], kLogChildArgument) == 0) return RunLogChild();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
