// The message record: empty when made, and a copy carries its own payload.
#include <gtest/gtest.h>

#include <string>

#include "game/core/KT/Message/MsgParam.h"

TEST(MsgParam, StartsEmptyAndACopyKeepsItsOwnPayload) {
  KT::Message::MsgParam m;
  EXPECT_EQ(m.Sender + m.Receiver + m.commond + m.arg1 + m.arg2, 0);
  EXPECT_EQ(m.Delay, 0.0f);
  EXPECT_FALSE(m.param.has_value());

  m.Sender = 3;
  m.Delay = 0.5f;
  m.param = std::string("reward");
  KT::Message::MsgParam copy = m;
  m.param = 7;
  EXPECT_EQ(copy.Sender, 3);
  EXPECT_EQ(copy.Delay, 0.5f);
  EXPECT_EQ(std::any_cast<std::string>(copy.param), "reward");
  const BClone& base = copy;
  EXPECT_EQ(dynamic_cast<const KT::Message::MsgParam*>(&base), &copy);
}
