// The keyed collections: 1-based order, optional unique keys, errors that change nothing.
#include <gtest/gtest.h>

#include "rtf/kxRTF.h"

namespace kxRTF {
namespace {

using Kind = CollectionError::Kind;

// Runs f and returns the kind of the CollectionError it throws; an exception of another type
// passes through and fails the test. When f throws nothing, ADD_FAILURE has already failed the
// test, and the kind returned only satisfies the return type.
template <class F>
Kind KindOf(F f) {
  try {
    f();
  } catch (const CollectionError& e) {
    return e.kind();
  }
  ADD_FAILURE() << "no CollectionError";
  return Kind::DuplicateKey;
}

TEST(Collection, AddReturnsIndexAndKeepsOrderAndKeys) {
  cRTFTexts texts;
  EXPECT_EQ(texts.Add({.Text = "a"}), 1);
  EXPECT_EQ(texts.Add({.Text = "b", .sKey = "k"}), 2);
  EXPECT_EQ(texts.Add({.Text = "c"}), 3);
  EXPECT_EQ(texts.Count(), 3);
  EXPECT_EQ(texts.Item(2)->Text(), "b");
  EXPECT_EQ(texts.Item("k")->Text(), "b");
  EXPECT_EQ(texts.LastText()->Text(), "c");
  std::string order;
  for (const auto& t : texts) order += t->Text();
  EXPECT_EQ(order, "abc");
  EXPECT_EQ(texts.NewEnum().size(), 3u);
}

TEST(Collection, RemoveByIndexOrKeyMovesLaterElementsUp) {
  cRTFTexts texts;
  texts.Add({.Text = "a", .sKey = "ka"});
  texts.Add({.Text = "b", .sKey = "kb"});
  texts.Add({.Text = "c"});
  texts.Remove("ka");
  EXPECT_EQ(texts.Item(1)->Text(), "b");
  // Removing "a" moved "c" from index 3 to 2, so this removes "c" and leaves "b" alone under its
  // key.
  texts.Remove(2);
  EXPECT_EQ(texts.Count(), 1);
  EXPECT_EQ(texts.Item("kb")->Text(), "b");
  // A removed key may be used again.
  texts.Add({.Text = "again", .sKey = "ka"});
  EXPECT_EQ(texts.Item("ka")->Text(), "again");
}

TEST(Collection, FailuresThrowAndChangeNothing) {
  cRTFTexts texts;
  // On an empty collection the last element counts as an index error, not a missing key.
  EXPECT_EQ(KindOf([&] { texts.LastText(); }), Kind::IndexOutOfRange);
  texts.Add({.Text = "a", .sKey = "k"});
  EXPECT_EQ(KindOf([&] { texts.Add({.Text = "b", .sKey = "k"}); }), Kind::DuplicateKey);
  EXPECT_EQ(texts.Count(), 1);
  EXPECT_EQ(texts.Item("k")->Text(), "a");
  // With one element, 0 and 2 are the nearest indexes on either side of the valid range 1 to 1.
  EXPECT_EQ(KindOf([&] { texts.Item(0); }), Kind::IndexOutOfRange);
  EXPECT_EQ(KindOf([&] { texts.Item(2); }), Kind::IndexOutOfRange);
  EXPECT_EQ(KindOf([&] { texts.Item("x"); }), Kind::KeyNotFound);
  EXPECT_EQ(KindOf([&] { texts.Remove(5); }), Kind::IndexOutOfRange);
  EXPECT_EQ(KindOf([&] { texts.Remove("x"); }), Kind::KeyNotFound);
  EXPECT_EQ(texts.Count(), 1);
}

TEST(Collection, ErrorTextsNameTheCollectionAndTheCulprit) {
  cRTFRows rows;
  rows.Add({.sKey = "r"});
  try {
    rows.Add({.sKey = "r"});
    FAIL();
  } catch (const CollectionError& e) {
    EXPECT_STREQ(e.what(), "cRTFRows: the key \"r\" is already used by another element");
  }
  try {
    rows.Item(3);
    FAIL();
  } catch (const CollectionError& e) {
    EXPECT_STREQ(e.what(), "cRTFRows: index 3 is outside 1 to 1");
  }
  // The empty collection has its own wording, as a range "1 to 0" would make no sense; the index
  // reported is 0.
  cRTFPictures pictures;
  try {
    pictures.LastPicture();
    FAIL();
  } catch (const CollectionError& e) {
    EXPECT_STREQ(e.what(), "cRTFPictures: index 0 is invalid, the collection is empty");
  }
}

TEST(Collection, DocumentAddWithDuplicateKeyAddsNothing) {
  cRTFDocument doc;
  doc.AddText({.Text = "a", .sKey = "k"});
  // The throw must come before the text is stored: the count below stays 1.
  EXPECT_THROW(doc.AddText({.Text = "b", .sKey = "k"}), CollectionError);
  EXPECT_EQ(doc.Texts()->Count(), 1);
  EXPECT_THROW(doc.LastParagraph(), CollectionError);
  EXPECT_THROW(doc.LastTable(), CollectionError);
}

TEST(Collection, NodesAddReturnsTheNode) {
  cRTFNodes nodes;
  auto n = nodes.Add(4, kNodeTable, "n");
  EXPECT_EQ(n->SubID(), 4);
  EXPECT_EQ(n->NodeType(), "表格");
  // Compares pointers: the collection must hand out the very node that Add returned, not a copy.
  EXPECT_EQ(nodes.LastNode(), n);
  EXPECT_EQ(nodes.Item("n"), n);
}

TEST(Ids, EveryClassHasItsIdentifiers) {
  const auto* doc = ids::FindClass("cRTFDocument");
  // ASSERT rather than EXPECT, because the next lines dereference doc and a null must end the test
  // here.
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->clsid, "{4E2EFF75-483F-44CA-9290-3CE1EF50D71A}");
  EXPECT_EQ(doc->iid, "{04F71978-7B4F-4A77-9CA3-F18FF53A4E55}");
  EXPECT_EQ(ids::FindClass("cRTFNode")->clsid, "{3BBDC90D-2DC6-427B-96FD-7677165AD121}");
  EXPECT_EQ(ids::FindClass("Registry"), nullptr);
  // Pins the size of the table, so adding or removing a class means changing this number too.
  EXPECT_EQ(std::size(ids::kClasses), 15u);
}

}  // namespace
}  // namespace kxRTF
