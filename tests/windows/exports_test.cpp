// The DLL's export table as a host finds it: the five facade functions under
// plain names, every other function of the library under its C++ name only.
#include <gtest/gtest.h>

#include "pelmora_dll.h"

TEST(PelmoraExports, FacadeFunctionsHavePlainNames) {
    PelmoraDll dll;
    ASSERT_TRUE(dll.Loaded());
    for (const char* name :
         {"PLMInit", "PLMTask", "PLMLogicStaCol", "PLMLogicParamSet", "PLMLogicParamRe"}) {
        EXPECT_NE(dll.Export(name), nullptr) << name;
    }
}

TEST(PelmoraExports, OtherFunctionsKeepTheirCppNames) {
    struct Case {
        const char* cppName;
        const char* plainName;
    };
    const Case cases[] = {
        {"_Z9LogicTaskv", "LogicTask"},
        {"_Z10PlmCoordRev", "PlmCoordRe"},
        {"_Z9PlmFedCol10ST_FedColC", "PlmFedCol"},
        {"_Z9PlmLogCol14EN_LogicAdjSta", "PlmLogCol"},
        {"_Z13FedDuartTimRe12EN_FeederAct14EN_FeederModel", "FedDuartTimRe"},
        {"_Z10VisionTaskv", "VisionTask"},
    };
    PelmoraDll dll;
    ASSERT_TRUE(dll.Loaded());
    for (const Case& c : cases) {
        EXPECT_NE(dll.Export(c.cppName), nullptr) << c.cppName;
        EXPECT_EQ(dll.Export(c.plainName), nullptr) << c.plainName;
    }
}

// A host may call the library's other functions directly, through their C++ names.
TEST(PelmoraExports, CppNamedExportIsCallable) {
    using FedDuartTimReFn = uint16_t (*)(int32_t act, int32_t model);
    PelmoraDll dll;
    ASSERT_TRUE(dll.Loaded());
    const auto duartTimRe =
        dll.Get<FedDuartTimReFn>("_Z13FedDuartTimRe12EN_FeederAct14EN_FeederModel");
    ASSERT_NE(duartTimRe, nullptr);
    ASSERT_EQ(dll.init(nullptr, nullptr, nullptr, 2, 0), 1);
    EXPECT_EQ(duartTimRe(8, 2), 800);
    EXPECT_EQ(duartTimRe(10, 2), 1500);
}
