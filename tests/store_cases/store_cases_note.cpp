// Says in one line whether this test run includes the PostgreSQL cases of the store-facing
// suites, and if not why: ctest shows it as a skipped test when they are left out.
#include <cstdio>

#include "support/pg_server.h"
#include "support/store_cases.h"

int main() {
  for (const testsupport::StoreCase& c : testsupport::StoreCases())
    if (c.engine == testsupport::Engine::PostgreSQL) {
      std::printf("PostgreSQL cases run on %s\n",
                  testsupport::WithoutPassword(testsupport::PgTestUri()).c_str());
      return 0;
    }
  return 0;  // StoreCases has said on stderr why they are skipped
}
