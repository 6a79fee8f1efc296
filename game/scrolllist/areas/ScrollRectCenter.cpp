/*
 * Centres the nearest child of a scroll view after a drag. Awake binds the view and works out, for
 * each child, the content position that puts it in the middle. A release picks the closest of
 * these positions as the target, and Update moves the content towards it until it is near enough
 * or a new drag begins. Dir decides whether local x or y is used throughout, so it must hold its
 * final value before Awake.
 */
#include "game/scrolllist/areas/ScrollRectCenter.h"

#include <cmath>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/Core/Time.h"
#include "engine/Core/Log.h"
#include "engine/Reflect/ComponentFactory.h"
#include "engine/Reflect/EnumNames.h"
#include "engine/UI/GridLayoutGroup.h"
#include "engine/UI/HorizontalLayoutGroup.h"
#include "engine/UI/LayoutGroup.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/VerticalLayoutGroup.h"

namespace {
// A transform that is not a RectTransform counts as having no size.
glm::vec2 SizeDeltaOf(engine::Transform* t) {
  auto* rect = dynamic_cast<engine::RectTransform*>(t);
  return rect ? rect->GetSizeDelta() : glm::vec2(0.0f);
}
}  // namespace

void ScrollRectCenter::Awake() {
  _scrollView = GetGameObject()->GetComponent<engine::ScrollRect>();
  if (!_scrollView) {
    engine::Log::Error("ScrollRect is null");
    return;
  }
  _content = _scrollView->content.Get();
  // Centring the first or last child can take the content past the view's edge, where a bounded
  // movement type would pull it back.
  _scrollView->movementType = engine::ScrollRect::MovementType::Unrestricted;
  MeasureChildren();
}

// Appends one position per child without clearing _childrenPos, so it must run once only. Sizes
// are read at that moment; children added or resized later are not taken into account.
void ScrollRectCenter::MeasureChildren() {
  engine::Transform* content = _content.Get();
  if (!content) return;
  engine::GameObject* contentObject = content->GetGameObject();
  engine::LayoutGroup* layout = contentObject->GetComponent<engine::LayoutGroup>();
  // Goes on without a layout: casting null gives null, so the branches below log as well and add
  // no positions.
  if (!layout) engine::Log::Error("LayoutGroup component is null");
  auto* view = dynamic_cast<engine::RectTransform*>(GetTransform());
  engine::Rect viewRect = view ? view->GetRect() : engine::Rect{};
  int count = content->GetChildCount();
  auto* vertical = dynamic_cast<engine::VerticalLayoutGroup*>(layout);
  auto* horizontal = dynamic_cast<engine::HorizontalLayoutGroup*>(layout);
  auto* grid = dynamic_cast<engine::GridLayoutGroup*>(layout);

  if (Dir == ScrollDir::Vertical) {
    if (vertical) {
      float pos = 0.0f;
      for (int i = 0; i < count; ++i) {
        float h = SizeDeltaOf(content->GetChild(i)).y;
        // Neighbouring centres lie half of each child plus the spacing apart, and the content
        // rises to show lower children. In a view 300 high with children of 100 and spacing 10,
        // the positions are -100, 10, 120.
        pos = i == 0 ? h / 2.0f - viewRect.height / 2.0f
                     : pos + vertical->spacing + h / 2.0f + SizeDeltaOf(content->GetChild(i - 1)).y / 2.0f;
        _childrenPos.push_back(pos);
      }
    } else if (grid) {
      // A grid counts each child as a line of its own.
      for (int i = 0; i < count; ++i) {
        _childrenPos.push_back(i == 0 ? grid->cellSize.y / 2.0f - viewRect.height / 2.0f
                                      : _childrenPos.back() + grid->cellSize.y + grid->spacing.y);
      }
    } else {
      engine::Log::Error("Vertical ScrollView is using HorizontalLayoutGroup");
    }
  } else if (Dir == ScrollDir::Horizontal) {
    if (horizontal) {
      float pos = 0.0f;
      for (int i = 0; i < count; ++i) {
        float w = SizeDeltaOf(content->GetChild(i)).x;
        // Mirrors the vertical case with falling values, as the content moves left to show later
        // children: a view 300 wide with children of 100 and spacing 10 gives 100, -10, -120.
        pos = i == 0
                  ? viewRect.width / 2.0f - w / 2.0f
                  : pos - (horizontal->spacing + w / 2.0f + SizeDeltaOf(content->GetChild(i - 1)).x / 2.0f);
        _childrenPos.push_back(pos);
      }
    } else if (grid) {
      for (int i = 0; i < count; ++i) {
        _childrenPos.push_back(i == 0 ? viewRect.width / 2.0f - grid->cellSize.x / 2.0f
                                      : _childrenPos.back() - (grid->cellSize.x + grid->spacing.x));
      }
    } else {
      engine::Log::Error("Horizontal ScrollView is using VerticalLayoutGroup");
    }
  }
}

// Gives null from the start of a drag until its release, because OnBeginDrag sets the index to -1.
// After the release it gives the chosen child even while the glide is still running.
engine::GameObject* ScrollRectCenter::CurCenterChildItem() const {
  engine::Transform* content = _content.Get();
  if (!content || _curCenterChildIndex < 0 || _curCenterChildIndex >= content->GetChildCount())
    return nullptr;
  return content->GetChild(_curCenterChildIndex)->GetGameObject();
}

// The index goes to GetChild unchecked, so it must name an existing child.
float ScrollRectCenter::GetChildItemWidth(int index) const {
  engine::Transform* content = _content.Get();
  return content ? SizeDeltaOf(content->GetChild(index)).x : 0.0f;
}

float ScrollRectCenter::GetChildItemHeight(int index) const {
  engine::Transform* content = _content.Get();
  return content ? SizeDeltaOf(content->GetChild(index)).y : 0.0f;
}

// A plain scan that needs no sorted input, so rising vertical and falling horizontal positions
// both work. For 100, -10, -120 and a current position of -70 the distances are 170, 60 and 50,
// giving -120 and index 2.
float ScrollRectCenter::FindClosest(const std::vector<float>& positions, float currentPos, int& index) {
  index = -1;
  float result = 0.0f;
  float best = 0.0f;
  for (std::size_t i = 0; i < positions.size(); ++i) {
    float distance = std::fabs(positions[i] - currentPos);
    // A negative index marks that nothing has been chosen yet, so the first entry is taken
    // whatever its distance.
    if (index < 0 || distance < best) {
      best = distance;
      result = positions[i];
      index = static_cast<int>(i);
    }
  }
  return result;
}

float ScrollRectCenter::FindClosestChildPos(float currentPos, int& index) const {
  return FindClosest(_childrenPos, currentPos, index);
}

void ScrollRectCenter::Update() {
  engine::Transform* content = _content.Get();
  if (!_isCentering || !content) return;
  if (Dir != ScrollDir::Vertical && Dir != ScrollDir::Horizontal) return;
  glm::vec3 p = content->GetLocalPosition();
  // A reference into p, so changing axis changes the vector written back below.
  float& axis = Dir == ScrollDir::Vertical ? p.y : p.x;
  // Menus glide on unscaled time.
  float t = std::fmin(1.0f, std::fmax(0.0f, MoveToCenterSpeed * engine::Time::GetUnscaledDeltaTime()));
  // t is capped at 1 so a long frame cannot overshoot; at speed 10 a frame of 0.02 s closes a
  // fifth of the gap.
  axis += (_targetPos - axis) * t;
  content->SetLocalPosition(p);
  // Each step covers a share of what is left, so the gap shrinks without having to reach zero;
  // this threshold ends the glide.
  if (std::fabs(axis - _targetPos) < 0.01f) _isCentering = false;
}

// Stops the glide first, or Update would keep pulling the content against the finger.
void ScrollRectCenter::OnBeginDrag(engine::PointerEventData&) {
  _isCentering = false;
  _curCenterChildIndex = -1;
}

// Nothing to do while dragging: the target is chosen on release.
void ScrollRectCenter::OnDrag(engine::PointerEventData&) {}

void ScrollRectCenter::OnEndDrag(engine::PointerEventData&) {
  engine::Transform* content = _content.Get();
  if (content && (Dir == ScrollDir::Vertical || Dir == ScrollDir::Horizontal)) {
    glm::vec3 p = content->GetLocalPosition();
    // Sets the target and, through the reference argument, the current child in one call, so the
    // two match.
    _targetPos = FindClosestChildPos(Dir == ScrollDir::Vertical ? p.y : p.x, _curCenterChildIndex);
  }
  _isCentering = true;
}

BOLTMERE_REGISTER_COMPONENT(ScrollRectCenter, "ScrollRectCenter")
BOLTMERE_REGISTER_ENUM(ScrollRectCenter::ScrollDir, {{"Horizontal", ScrollRectCenter::ScrollDir::Horizontal},
                                                     {"Vertical", ScrollRectCenter::ScrollDir::Vertical}})
