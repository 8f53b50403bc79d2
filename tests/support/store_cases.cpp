/*
 * Builds the engine and driver pairs that parameterized tests run on. StoreCases decides on its
 * first call whether PostgreSQL takes part; EngineCases narrows that list by driver, and PgCases
 * narrows the result by engine, so a server left out at the start is missing from all three.
 */
#include "support/store_cases.h"

#include <cstdio>
#include <string_view>

#include "support/pg_server.h"

namespace testsupport {
namespace {

// "" when the PostgreSQL cases are to run, else why they are left out.
std::string PgLeftOutReason() {
  if (PgCasesRequired()) return "";
  const std::string uri = PgTestUri();
  if (uri.empty())
    return "KJKM_TEST_PG_URI is not set (bash tools/pg-local.sh start prints a URI for it)";
  return ProbePgServer(uri);
}

}  // namespace

const char* EngineName(Engine engine) { return engine == Engine::SQLite ? "SQLite" : "PostgreSQL"; }

std::vector<StoreCase> StoreCases() {
  // Static, so the probe and the skip message happen once per process, and a server that starts
  // later does not change the list.
  static const std::vector<StoreCase> cases = [] {
    std::vector<StoreCase> out = {{Engine::SQLite, "jet"}, {Engine::SQLite, "sqlserver"}};
    if (const std::string why = PgLeftOutReason(); why.empty()) {
      out.push_back({Engine::PostgreSQL, "jet"});
      out.push_back({Engine::PostgreSQL, "sqlserver"});
    } else if (!GTEST_FLAG_GET(list_tests)) {  // once per run, not per listing
      std::fprintf(stderr, "PostgreSQL cases skipped: %s\n", why.c_str());
    }
    return out;
  }();
  return cases;
}

std::vector<StoreCase> EngineCases() {
  std::vector<StoreCase> out;
  for (const StoreCase& c : StoreCases())
    if (std::string_view(c.driver) == "sqlserver") out.push_back(c);
  return out;
}

std::vector<StoreCase> PgCases() {
  std::vector<StoreCase> out;
  for (const StoreCase& c : EngineCases())
    if (c.engine == Engine::PostgreSQL) out.push_back(c);
  return out;
}

std::string StoreCaseName(const ::testing::TestParamInfo<StoreCase>& info) {
  // Joined with an underscore because gtest accepts only letters, digits and underscores in
  // parameter names; the slash in PrintTo is for messages only.
  return std::string(EngineName(info.param.engine)) + "_" + info.param.driver;
}

void PrintTo(const StoreCase& c, std::ostream* os) {
  *os << EngineName(c.engine) << "/" << c.driver;
}

}  // namespace testsupport
