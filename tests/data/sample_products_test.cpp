// Every product a sample account's screens show can be bought: the recharge table the account's
// enter reply sends holds its row, and the store the client program stocks for the account (its
// own prices and those it includes) prices the row's store product. The recharge window shows
// products 1 to 6, the fund pages the cycle funds of "recharge_cycle.wov" and the growth fund.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/table/table.h"
#include "game/script/purchase_mgr.h"
#include "tools/devserver/account.h"

namespace {

namespace fs = std::filesystem;
using namespace ::testing;

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

std::vector<int64_t> ShownProducts() {
  std::vector<int64_t> ids = {1, 2, 3, 4, 5, 6};
  const engine::TableLoad cycle =
      engine::TableReader::Parse("recharge_cycle.wov", Read(fs::path(CLIENT_ASSETS_DIR) / "wov/recharge_cycle.wov"));
  EXPECT_TRUE(cycle.table) << cycle.error;
  if (cycle.table)
    for (int row = 0; row < cycle.table->RowCount(); ++row)
      ids.push_back(cycle.table->GetInt(*cycle.table->GetRowId(row), *cycle.table->ColIndex("Recharge_ID")).value_or(0));
  ids.push_back(game::kGrowUpFundProductId);
  return ids;
}

TEST(SampleProducts, EveryShownProductHasItsRowAndItsStorePriceOnEveryAccount) {
  const std::vector<int64_t> shown = ShownProducts();
  ASSERT_EQ(shown.size(), 10u) << "six diamond products, three cycle funds and the growth fund";
  int accounts = 0;
  for (const auto& entry : fs::directory_iterator(DEVSERVER_ACCOUNTS_DIR)) {
    if (entry.path().extension() != ".json") continue;
    ++accounts;
    SCOPED_TRACE(entry.path().filename().string());
    std::string error;
    const std::optional<devserver::Account> account = devserver::LoadAccount(entry.path(), &error);
    ASSERT_TRUE(account) << error;
    std::shared_ptr<const engine::Table> recharge;
    for (const auto& wov : account->enter_reply["GameWovArray"]["GameWov"])
      if (wov.value("WovFileName", "") == "recharge.wov") {
        const engine::TableLoad load = engine::TableReader::Parse("recharge.wov", wov.value("WovData", ""));
        ASSERT_TRUE(load.table) << load.error;
        recharge = load.table;
      }
    ASSERT_TRUE(recharge) << "the enter reply sends no recharge table";
    const std::optional<int> sku_column = recharge->ColIndex("ProductID");
    ASSERT_TRUE(sku_column);
    for (int64_t id : shown) {
      const std::optional<std::string> sku = recharge->GetString(id, *sku_column);
      ASSERT_TRUE(sku) << "product " << id << " has no row";
      const auto price = account->store.find(*sku);
      ASSERT_NE(price, account->store.end()) << "product " << id << " (" << *sku << ") has no store price";
      EXPECT_FALSE(price->second.price.empty()) << *sku;
      EXPECT_GT(price->second.cents, 0) << *sku;
    }
  }
  EXPECT_GT(accounts, 10);
}

}  // namespace
