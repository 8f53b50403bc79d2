// The stores every store-facing test runs on: each engine under each driver ("jet" and
// "sqlserver"), one set of cases for all. SQLite is always there; PostgreSQL when
// KJKM_TEST_PG_URI names a server that answers, and always under CI (where a case that
// cannot reach it fails). Without a server the PostgreSQL cases are left out, and one line
// on stderr says why.
//
//   INSTANTIATE_TEST_SUITE_P(Stores, MySuite, testsupport::EveryStore(),
//                            testsupport::StoreCaseName);
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace testsupport {

enum class Engine { SQLite, PostgreSQL };

struct StoreCase {
  Engine engine = Engine::SQLite;
  const char* driver = "jet";  // the database's "driver" setting
};

// "SQLite" or "PostgreSQL".
const char* EngineName(Engine engine);

// The cases this run can reach, SQLite's first.
std::vector<StoreCase> StoreCases();

// The cases as a test parameter generator.
inline auto EveryStore() { return ::testing::ValuesIn(StoreCases()); }

// One case per engine (driver "sqlserver"), for tests whose subject is the engine rather
// than the dialect (crashes, concurrency).
std::vector<StoreCase> EngineCases();
inline auto EveryEngine() { return ::testing::ValuesIn(EngineCases()); }

// The PostgreSQL case of EngineCases, or none.
std::vector<StoreCase> PgCases();

// The name of a case in test names: "SQLite_jet", "PostgreSQL_sqlserver".
std::string StoreCaseName(const ::testing::TestParamInfo<StoreCase>& info);

// How gtest shows a case in its messages.
void PrintTo(const StoreCase& c, std::ostream* os);

}  // namespace testsupport
