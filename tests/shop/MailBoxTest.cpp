// The mail box's page count over the server's mail total.
#include <gtest/gtest.h>

#include "shop/MailUI.h"

namespace VantrelPuzzle::Mail {
namespace {

TEST(MailBox, PagesAreTwentyMailsFromOneToFive) {
  struct Case {
    int32_t total;
    int pages;
  };
  for (const Case c : {Case{0, 1}, Case{20, 1}, Case{21, 2}, Case{45, 3}, Case{100, 5}, Case{150, 5}, Case{-3, 1}})
    EXPECT_EQ(MailUI::PageCountOf(c.total), c.pages) << c.total;
}

}  // namespace
}  // namespace VantrelPuzzle::Mail
