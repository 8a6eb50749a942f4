// The notice waiting in the save keeps within its longest length however many repairs add to
// it: the oldest messages go first, and one message too long is cut where a character begins.
#include "store/AvisoPendiente.h"

#include <gtest/gtest.h>

#include <string>

#include "host/Log.h"
#include "store/DocumentFields.h"
#include "store/RecordRules.h"
#include "store/StoreTestAccess.h"
#include "support/TempDir.h"

namespace {

class AvisoPendienteTest : public ::testing::Test {
 protected:
  void SetUp() override { StoreTestAccess::ResetClassState(); }
  void TearDown() override { StoreTestAccess::ResetClassState(); }

  // The stored notice keeps the record rule.
  static bool keepsTheRule(const std::string& text) {
    return store::CheckRecord("AvisoPendiente", "1", store::DocumentWriter().Text("Texto", text).Finish(), {}, {})
        .sound();
  }

  testing_support::TempDataFolder data_;
  host::LogCapture log_;
};

TEST_F(AvisoPendienteTest, MessagesAddedPastTheLengthKeepTheNewest) {
  const std::string message(1000, 'a');
  for (int i = 0; i < 40; ++i) store::AvisoPendiente::Add(message + std::to_string(i % 10));
  const std::string notice = store::AvisoPendiente::Read();
  EXPECT_LE(notice.size(), store::AvisoPendiente::kLongestTexto);
  EXPECT_EQ(notice.substr(notice.size() - message.size() - 1), message + "9") << "the newest message stays";
  EXPECT_EQ(notice.find("\n\n"), message.size() + 1) << "whole messages go, never half of one";
  EXPECT_GT(notice.size() + message.size() + 3, store::AvisoPendiente::kLongestTexto) << "no more go than needed";
  EXPECT_TRUE(keepsTheRule(notice));
}

TEST_F(AvisoPendienteTest, OneMessageTooLongIsCutWhereACharacterBegins) {
  // Two-byte letters, so that the length falls inside one of them.
  std::string message;
  while (message.size() <= store::AvisoPendiente::kLongestTexto) message += "ñ";
  message = "x" + message;
  store::AvisoPendiente::Add(message);
  const std::string notice = store::AvisoPendiente::Read();
  EXPECT_EQ(notice.size(), store::AvisoPendiente::kLongestTexto - 1);
  EXPECT_EQ(notice, message.substr(0, notice.size()));
  EXPECT_TRUE(keepsTheRule(notice));
}

}  // namespace
