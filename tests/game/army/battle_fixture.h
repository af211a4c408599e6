// The soldiers' tests run on a Skirmish: real soldiers on a real battlefield, with a stand-in for
// the level around them.
#pragma once
#include <gtest/gtest.h>

#include "tests/support/skirmish.h"

class BattleTest : public ::testing::Test, public Skirmish {};
