/*
 * Calls methods of a Probe component by name with a MethodArg, directly and through SendMessage,
 * and reads the effect from the component's fields.
 */
#include <gtest/gtest.h>

#include "../Resources/ContentWorld.h"
#include "../Resources/TestComponents.h"
#include "engine/Core/GameObject.h"
#include "engine/Reflect/NamedMethods.h"

using testing_content::Probe;

TEST(NamedMethods, CallsByNameWithTheArgumentKindTheMethodTakes) {
  testing_content::ContentWorld world;
  world.Start();
  engine::GameObject* go = engine::GameObject::Create("Caller");
  auto* p = go->AddComponent<Probe>();
  EXPECT_TRUE(engine::CallNamedMethod(*p, "Fire", engine::MethodArg(3)));
  // The default for the number is 0, so fired stays at 3.
  EXPECT_TRUE(engine::CallNamedMethod(*p, "Fire", engine::MethodArg{}));  // a missing argument is the default
  EXPECT_EQ(p->fired, 3);
  EXPECT_TRUE(engine::CallNamedMethod(*p, "Say", engine::MethodArg(std::string("hi"))));
  EXPECT_EQ(p->said, "hi");
  EXPECT_TRUE(engine::CallNamedMethod(*p, "Ping", engine::MethodArg(std::string("ignored"))));
  // Ping ran despite the argument it does not use, and added 1.
  EXPECT_EQ(p->fired, 4);

  // An argument of the wrong kind is refused with a warning, and the method does not run.
  EXPECT_FALSE(engine::CallNamedMethod(*p, "Fire", engine::MethodArg(std::string("x"))));
  EXPECT_EQ(world.Warnings().size(), 1u);
  EXPECT_FALSE(engine::CallNamedMethod(*p, "Nope", engine::MethodArg{}));
  EXPECT_EQ(engine::NamedMethodsOf(*p), (std::vector<std::string>{"Fire", "Say", "Ping"}));

  // The core's message path reaches the same table.
  go->SendMessage("Fire", engine::MethodArg(10));
  // The sum of the calls that ran: 3 + 0 + 1 + 10.
  EXPECT_EQ(p->fired, 14);
}
