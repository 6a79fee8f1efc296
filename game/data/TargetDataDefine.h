#pragma once
// One target: template, life, movement, children, reactions, successor and placement.
// Read-only once the tables are loaded; fields are listed once, in file order, in Visit.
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

  template <class V>
  void Visit(V& v) {
    v("ID", ID);
    v("ResourceName", ResourceName);
    v("Life", Life);
    v("CtrlAniFileName", CtrlAniFileName);
    v("Attrib", Attrib);
    v("CtrlAniStartDelay", CtrlAniStartDelay);
    v("Child", Child);
    v("cNode", cNode);
    v("Material", Material);
    v("Hit", Hit);
    v("Death", Death);
    v("CtrlAniSpeed", CtrlAniSpeed);
    v("Scale", Scale);
    v("DieRule", DieRule);
    v("ReID", ReID);
    v("TargetPos", TargetPos);
    v("TargetRot", TargetRot);
  }
};

}  // namespace kelvo
