#include "statusgen/bulletins/pass_bulletin.h"

#include <gtest/gtest.h>

#include <string>

#include "support/test_support.h"

namespace {

TEST(ShowPassProgressTest, NamesThePassAndItsBulletinAndLeavesYellow) {
  FakeSystem fake;
  auto ctx = MakeRunContext(fake);
  ctx->StatusRow = 3;
  ctx->ExportBulletinName = "MAILEXP";
  ctx->ImportBulletinName = "MAILIMP";
  fake.screen.GoTo(1, 3);
  fake.screen.Write("  Working! Please Wait! \xB3  1234567 old progress text");

  ctx->CurrentPass = "Import";
  ShowPassProgress(*ctx);
  EXPECT_EQ(fake.screen.RowText(3), "  Working! Please Wait! \xB3         Import: MAILIMP");
  EXPECT_EQ(fake.screen.At(35, 3).attribute & 0x0F, 15);
  EXPECT_EQ(fake.screen.At(43, 3).attribute & 0x0F, 12);
  EXPECT_EQ(fake.screen.Attribute() & 0x0F, 14);

  ctx->CurrentPass = "Export";
  ShowPassProgress(*ctx);
  EXPECT_EQ(fake.screen.RowText(3), "  Working! Please Wait! \xB3         Export: MAILEXP");
}

}  // namespace
