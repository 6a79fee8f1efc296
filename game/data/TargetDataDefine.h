#pragma once
// One target: template, life, movement, children, reactions, successor and placement.
// Read-only once the tables are loaded; fields are listed once, in file order, in VisitFields.
#include <cstdint>
#include <string>
#include <vector>

namespace kelvo {

struct TargetDataDefine {
  static constexpr std::int32_t TableIndex = 8;
  static constexpr const char* TableName = "TargetData";
  static constexpr const char* KeyName = "ID";

  std::int32_t ID = 0;
  std::string ResourceName;
  std::int32_t Life = 0;
  std::string CtrlAniFileName;
  std::int32_t Attrib = 0;
  float CtrlAniStartDelay = 0.0f;
  std::string Child;
  std::string cNode;
  std::int32_t Material = 0;
  std::string Hit;
  std::string Death;
  float CtrlAniSpeed = 0.0f;
  float Scale = 0.0f;
  std::int32_t DieRule = 0;
  std::int32_t ReID = 0;
  std::vector<float> TargetPos;
  std::vector<float> TargetRot;

  std::int32_t Key() const { return ID; }

  template <class Self, class V>
  static void VisitFields(Self& self, V&& v) {
    v("ID", self.ID);
    v("ResourceName", self.ResourceName);
    v("Life", self.Life);
    v("CtrlAniFileName", self.CtrlAniFileName);
    v("Attrib", self.Attrib);
    v("CtrlAniStartDelay", self.CtrlAniStartDelay);
    v("Child", self.Child);
    v("cNode", self.cNode);
    v("Material", self.Material);
    v("Hit", self.Hit);
    v("Death", self.Death);
    v("CtrlAniSpeed", self.CtrlAniSpeed);
    v("Scale", self.Scale);
    v("DieRule", self.DieRule);
    v("ReID", self.ReID);
    v("TargetPos", self.TargetPos);
    v("TargetRot", self.TargetRot);
  }
};

}  // namespace kelvo
