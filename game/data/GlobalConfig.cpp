/*
 * Builds the record a fresh save starts from, with isNoDefault true so that IsNull() answers
 * false.
 */
#include "game/data/GlobalConfig.h"

namespace kelvo {

GlobalConfig GlobalConfig::DefaultValue() {
  GlobalConfig c;
  c.isNoDefault = true;
  c.hand = Hand::RightHand;
  c.mute = 0;
  c.level = 0;
  c.levelPractice = 0;
  c.levelMedal.reset();
  c.maxRewardLevel = 0;
  c.evaluationLevel = FirstEvaluationLevel;
  return c;
}

}  // namespace kelvo
