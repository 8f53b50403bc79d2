// PostgreSQL store addresses: the name a store is shown under and the texts about it never
// hold its password, however the address is written or mis-written.
#include "host/pg/pg_address.h"

#include <gtest/gtest.h>

namespace host::detail {
namespace {

struct ShownCase {
  const char* address;
  const char* shown;
};

TEST(PgAddress, TheShownNameIsRebuiltWithoutThePassword) {
  const ShownCase cases[] = {
      {"postgresql://kjkm:s3cret@db.example:5433/chart", "postgresql://kjkm@db.example:5433/chart"},
      {"postgres://db.example/chart?password=s3cret&sslmode=disable",
       "postgresql://db.example/chart"},
      {"postgresql:///chart?host=/run/kjkm", "postgresql:///chart?host=/run/kjkm"},
      {"postgresql://kjkm@[::1]:5432/chart", "postgresql://kjkm@[::1]:5432/chart"},
      {"service=books password=s3cret", "postgresql:///?service=books"},
      {"service=books dbname=chart user=kjkm", "postgresql://kjkm@/chart?service=books"},
      // libpq takes "kjkm:s3" for host and port: the name is cut from the address instead.
      {"postgresql://kjkm:s3/cret@db.example/chart", "postgresql://kjkm@db.example/chart"},
  };
  for (const ShownCase& c : cases) {
    PgAddress parsed;
    std::string error;
    ASSERT_TRUE(ParsePgAddress(c.address, parsed, error)) << c.address << ": " << error;
    EXPECT_EQ(parsed.display, c.shown) << c.address;
    EXPECT_EQ(parsed.conninfo, c.address);
  }
}

TEST(PgAddress, AMalformedAddressIsNamedWithoutItsPassword) {
  const char* cases[] = {
      "postgresql://kjkm:s3cret@[::1/chart",
      "postgresql://kjkm:s3cret@db.example/chart?nosuch=1",
      "postgresql://db.example/chart?password=s3cret&nosuch=1",
      "service=books password='s3 cret' nosuchword",
  };
  for (const char* address : cases) {
    PgAddress parsed;
    std::string error;
    EXPECT_FALSE(ParsePgAddress(address, parsed, error)) << address;
    EXPECT_EQ(error.rfind("the store address ", 0), 0u) << error;
    EXPECT_EQ(error.find("s3"), std::string::npos) << error;
    EXPECT_EQ(error.find("cret"), std::string::npos) << error;
  }
}

TEST(PgAddress, TextsLoseThePasswordAndQuotedPiecesOfIt) {
  EXPECT_EQ(WithoutPassword("bad \"s3cret\" and s3cret", "s3cret"), "bad \"***\" and ***");
  EXPECT_EQ(WithoutPassword("invalid integer value \"s3\" for \"port\"", "s3/cret"),
            "invalid integer value \"…\" for \"port\"");
  // A short password is no reason to garble the letters of a text.
  EXPECT_EQ(WithoutPassword("database \"ab\" does not exist", "ab"),
            "database \"…\" does not exist");
  EXPECT_EQ(WithoutPassword("a table", "ab"), "a table");
  EXPECT_EQ(WithoutPassword("unchanged", ""), "unchanged");
  EXPECT_EQ(MaskedAddress("postgresql://u:p@ss@h/d"), "postgresql://u@h/d");
  EXPECT_EQ(MaskedAddress("host=h password = 'a b' dbname=d"), "host=h password = *** dbname=d");
}

struct MaskCase {
  const char* address;
  const char* masked;
};

// A "password=" value ends at the "&" of the next URI parameter or at the blank before the
// next key word; a quoted key-word value at its closing quote.
TEST(PgAddress, APasswordWordIsMaskedUpToWhereItsValueEnds) {
  const MaskCase cases[] = {
      {"postgresql://h/d?password=s3cret&sslmode=x", "postgresql://h/d?password=***&sslmode=x"},
      {"postgresql://h/d?sslmode=x&password=s3cret", "postgresql://h/d?sslmode=x&password=***"},
      {"password=s3cret host=h", "password=*** host=h"},
      {"host=h password=s3cret", "host=h password=***"},
      {"host=h password = s3cret dbname=d", "host=h password = *** dbname=d"},
      {"password='s3 cret' host=h", "password=*** host=h"},
      {"password='s3 cret", "password=***"},
      {"password=a host=h password=b&x=1", "password=*** host=h password=***&x=1"},
      // Blanks around "=" are optional, so libpq reads the password "host=h" here.
      {"password= host=h", "password= ***"},
      {"host=h password", "host=h password"},
      {"passwordless=1 host=h", "passwordless=1 host=h"},
  };
  for (const MaskCase& c : cases) EXPECT_EQ(MaskedAddress(c.address), c.masked) << c.address;
}

// libpq writes a message over several lines, the later ones led by a tab, and may append
// the same message again (a failed read, then a failed write).
TEST(PgAddress, LibpqsTextIsOneLineWithEachMessageOnce) {
  const char* closed =
      "server closed the connection unexpectedly\n\tThis probably means the server terminated "
      "abnormally\n\tbefore or while processing the request.\n";
  const std::string once =
      "server closed the connection unexpectedly This probably means the server terminated "
      "abnormally before or while processing the request.";
  EXPECT_EQ(OneLine(closed), once);
  EXPECT_EQ(OneLine((std::string(closed) + closed).c_str()), once);
  EXPECT_EQ(OneLine((std::string(closed) + "no connection to the server\n" + closed).c_str()),
            once + " no connection to the server");
  EXPECT_EQ(FirstMessage((std::string(closed) + "invalid socket\n").c_str()), once);
  EXPECT_EQ(OneLine("connection to server at \"a\" failed: x\nconnection to server at \"b\" "
                    "failed: x\n"),
            "connection to server at \"a\" failed: x connection to server at \"b\" failed: x");
  EXPECT_EQ(OneLine(nullptr), "");
  EXPECT_EQ(FirstMessage(nullptr), "");
  EXPECT_EQ(OneLine("no line feed"), "no line feed");
}

}  // namespace
}  // namespace host::detail
