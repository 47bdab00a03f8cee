// The public header must be usable from C; the records keep their sizes there too.
#include <gtest/gtest.h>

#include "pelmora.h"

TEST(PublicRecords, SizesSeenByTheHost) {
    EXPECT_EQ(sizeof(ST_MateCoord), 12u);
    EXPECT_EQ(sizeof(ST_FedColC), 40u);
    EXPECT_EQ(sizeof(ST_LogicParam), 16u);
    EXPECT_EQ(sizeof(ST_MateInf), 32u);
    EXPECT_EQ(sizeof(ST_EntiMateInf), 40u);
}
