#pragma once
// The arrow model the pool builds its arrows from: the template's name under "Prefabs/Arrow"
// and the names of the nodes the flight measures (head, back of the head, centre). Plain
// record filled by the shooter.
#include <cstdint>
#include <string>

struct ArrowCfg {
  std::int32_t ID = 0;
  std::string ResourceName, SkinName, HeadNodeName, HeadTailName, CenterNodeName;

  // The one model the shooter flies: "Prefabs/Arrow/Arrow" and its node names.
  static ArrowCfg ShooterArrow() {
    ArrowCfg cfg;
    cfg.ID = 100;
    cfg.ResourceName = "Arrow";
    cfg.SkinName = "none";
    cfg.HeadNodeName = "bone_jiantou";
    cfg.HeadTailName = "tail_jiantou";
    cfg.CenterNodeName = "jian";
    return cfg;
  }
};
