/*
 * Fills a new SQLite file with a repeatable random chart of accounts on top of the demo store's
 * schema and lookup rows. The total is divided among five base categories; in each, the big
 * first-level accounts are written first and smaller ones share what is left. A budget of
 * sub-accounts is passed down each tree and split among the children, while one prepared insert
 * writes the rows. All random choices draw from one seeded generator, so adding, removing or
 * reordering a draw changes the rest of the store.
 */
#include "apps/demostore/store_generator.h"

#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <vector>

#include "apps/demostore/demo_store.h"
#include "apps/demostore/seed_data.h"
#include "apps/demostore/sqlite_file.h"
#include "control/account/schema.h"

namespace demostore {
namespace {

// First digit of the codes of each base category, as in the standard chart.
char LeadDigit(int base) {
  static constexpr char kLead[] = {'1', '2', '4', '5', '6'};
  // Base 300 gives index 300 / 100 - 1 = 2 and so the digit 4: the lead digit is not simply the
  // base divided by 100.
  return kLead[(base / 100 - 1) % 5];
}

// Category ids of the demo reference data per base category.
int CategoryOf(int base, std::mt19937& rng) {
  switch (base) {
    case 100:
      return 1 + static_cast<int>(rng() % 2);
    case 200:
      return 3 + static_cast<int>(rng() % 2);
    case 300:
      return 5;
    case 400:
      return 6;
    default:
      return 7 + static_cast<int>(rng() % 4);
  }
}

std::string TwoDigits(int n) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d", n);
  return buf;
}

class Writer {
 public:
  Writer(sqlite3* db, const StoreShape& shape) : db_(db), shape_(shape), rng_(shape.seed) {
    // The insert is compiled here, so the account table must exist before a Writer is made. The
    // Writer keeps references to the connection and the shape, and both must outlive it.
    sqlite3_prepare_v2(db_,
                       "INSERT INTO qvnkjkm (科目ID,科目编码,科目名称,余额方向,科目类别ID,"
                       "是否明细,是否使用,级次,是否系统科目,是否出日记帐,是否结算科目) "
                       "VALUES (?,?,?,?,?,?,?,?,?,?,?)",
                       -1, &insert_, nullptr);
  }
  ~Writer() { sqlite3_finalize(insert_); }

  int64_t written() const { return id_; }

  // A first-level account and `budget` sub-accounts below it.
  void FirstLevel(int base, const std::string& code, int64_t budget) {
    // Disabled state, category and direction are kept in members and so hold for the whole
    // subtree. The system mark is passed as an argument instead, because only the first-level
    // account gets it.
    disabled_ = Chance(shape_.disabled_share);
    const bool system = Chance(shape_.system_share);
    category_ = CategoryOf(base, rng_);
    direction_ = (base == 200 || base == 300 || category_ == 7) ? "贷" : "借";
    Subtree(code, 1, budget, system, Fanout(budget));
  }

 private:
  bool Chance(double p) { return std::uniform_real_distribution<>(0, 1)(rng_) < p; }

  // A random number of children per account (more for big subtrees) whose three levels
  // below a first-level account still hold the whole budget.
  int Fanout(int64_t budget) {
    int f = budget > 250 ? 99 : 2 + static_cast<int>(rng_() % 7);
    while (f < 99 && f + f * f + f * f * f < budget) ++f;
    return f;
  }

  // Writes the account `code` at `level`, then spreads `budget` sub-accounts below it,
  // at most `fanout` (<= 99, two-digit segments) children per account, four levels deep.
  void Subtree(const std::string& code, int level, int64_t budget, bool system, int fanout) {
    if (level == 4) budget = 0;
    const int64_t kids = std::min<int64_t>(fanout, budget);
    Insert(code, level, kids == 0, system);
    // The budget excludes the account itself, so a call writes budget + 1 rows if the levels can
    // hold them. With budget 10 and fanout 3, three children use 3 and the other 7 are shared out
    // as 2, 2 and 3; dividing by the children still to come leaves no remainder.
    int64_t rest = budget - kids;
    for (int64_t i = 1; i <= kids; ++i) {
      const int64_t share = rest / (kids - i + 1);
      rest -= share;
      Subtree(code + TwoDigits(static_cast<int>(i)), level + 1, share, false, fanout);
    }
  }

  void Insert(const std::string& code, int level, bool detail, bool system) {
    const std::string name = "科目" + code + (level == 1 ? "总账" : "明细");
    // The counter is both the new row's id and the number of rows that written() reports to the
    // budget sums in GenerateStore.
    sqlite3_bind_int64(insert_, 1, ++id_);
    sqlite3_bind_text(insert_, 2, code.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert_, 3, name.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert_, 4, direction_, -1, SQLITE_STATIC);
    sqlite3_bind_int(insert_, 5, category_);
    sqlite3_bind_int(insert_, 6, detail);
    sqlite3_bind_int(insert_, 7, !disabled_);
    sqlite3_bind_int(insert_, 8, level);
    sqlite3_bind_int(insert_, 9, system);
    sqlite3_bind_int(insert_, 10, level == 1 && category_ == 1);
    // Only lower levels draw a random number here, as the level test comes first.
    sqlite3_bind_int(insert_, 11, level > 1 && Chance(0.1));
    sqlite3_step(insert_);
    // A statement must be reset before SQLite accepts new bindings for the next row.
    sqlite3_reset(insert_);
  }

  sqlite3* db_;
  const StoreShape& shape_;
  std::mt19937 rng_;
  sqlite3_stmt* insert_ = nullptr;
  int64_t id_ = 0;
  bool disabled_ = false;
  int category_ = 1;
  const char* direction_ = "借";
};

// The demo store's schema and lookup tables, without its accounts.
std::vector<std::string> ReferenceStatements() {
  std::vector<std::string> out;
  // Account inserts are recognised by their opening words, so this prefix must match the text that
  // InsertAccount builds.
  for (const std::string& s : DemoStoreStatements())
    if (!s.starts_with("INSERT INTO qvnkjkm")) out.push_back(s);
  return out;
}

}  // namespace

std::string BigAccountCode(int base_category, int n) {
  char buf[16];
  // The number is n + 1 in three digits: base 300 with n = 4 gives 4005. Above n = 998 the code
  // would no longer have four characters.
  std::snprintf(buf, sizeof buf, "%c%03d", LeadDigit(base_category), n + 1);
  return buf;
}

std::string GenerateStore(const std::string& path, const StoreShape& shape) {
  if (std::filesystem::exists(path)) return "store file exists already: " + path;
  SqliteFile db(path);
  if (!db.error().empty()) return db.error();
  if (std::string e = db.ExecuteAll(ReferenceStatements()); !e.empty()) return e;
  // One transaction around the account rows spares a commit for each insert.
  db.Execute("BEGIN");
  Writer w(db.handle(), shape);
  const int64_t per_base = shape.accounts / 5;
  for (int b = 0; b < 5; ++b) {
    const int base = 100 * (b + 1);
    // The last base takes whatever is missing from the total, including the remainder of the
    // division: of 10003 accounts, four bases get 2000 each and the last 2003.
    const int64_t target = (b == 4) ? shape.accounts - w.written() : per_base;
    const int64_t start = w.written();
    int n = 0;
    for (; n < shape.big_parents && w.written() - start < target; ++n)
      w.FirstLevel(base, BigAccountCode(base, n),
                   std::min(shape.big_subtree, target - (w.written() - start) - 1));
    // The other first-level accounts share the rest evenly, up to 998 of them.
    const int64_t left = target - (w.written() - start);
    // About one first-level account for every 20 accounts left: 200 left give 11, the first with
    // 200 / 11 - 1 = 17 sub-accounts. The cap of 999 - n keeps the three-digit numbers from
    // running out.
    const int64_t firsts = std::max<int64_t>(1, std::min<int64_t>(999 - n, left / 20 + 1));
    for (int64_t i = 0; i < firsts && w.written() - start < target; ++i) {
      const int64_t remaining = target - (w.written() - start);
      const int64_t sub = std::max<int64_t>(0, remaining / (firsts - i) - 1);
      w.FirstLevel(base, BigAccountCode(base, n + static_cast<int>(i)), sub);
    }
  }
  if (std::string e = db.Execute("COMMIT"); !e.empty()) return e;
  return db.UseWriteAheadLog();
}

}  // namespace demostore
