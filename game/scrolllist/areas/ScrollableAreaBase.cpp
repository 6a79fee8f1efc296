/*
 * Works out grid metrics for a given screen without touching any component. It copies the
 * configured metrics, changes those the chosen model affects and returns the copy, or nothing when
 * the inputs cannot support the model.
 */
#include "game/scrolllist/areas/ScrollableAreaBase.h"

#include <cmath>

#include "engine/Reflect/EnumNames.h"

std::optional<GridMetrics> AdaptGrid(AdapationType type, bool horizontal, bool reverse,
                                     const GridMetrics& configured, glm::vec2 viewport,
                                     std::optional<glm::vec2> reference, glm::vec2 screen) {
  GridMetrics m = configured;
  switch (type) {
    case AdapationType::Default:
      return m;
    case AdapationType::ModifyColumns: {
      if (!horizontal) {
        // Cells stretch their pitch to fill the width and stay centred in their slots.
        int n = static_cast<int>(std::floor(viewport.x / configured.cellWidth));
        // A cell wider than the viewport gives 0 columns, which would be a zero divisor below.
        if (n < 1) return std::nullopt;
        float pitch = viewport.x / static_cast<float>(n);
        m.columns = n;
        m.cellWidth = pitch;
        // Half the added pitch goes in front of the cell: a viewport of 330 with cells of 100
        // gives 3 columns, pitch 110 and 5 more offset.
        m.cellOffset.x = (pitch - configured.cellWidth) / 2.0f + configured.cellOffset.x;
        return m;
      }
      int n = static_cast<int>(std::floor(viewport.y / configured.cellHeight));
      if (n < 1) return std::nullopt;
      float pitch = viewport.y / static_cast<float>(n);
      // In a horizontal list this is the number of cells stacked in one column-shaped line.
      m.columns = n;
      if (reverse) {
        m.cellHeight = pitch;
        m.cellOffset.y = (pitch - configured.cellHeight) / 2.0f + configured.cellOffset.y;
        return m;
      }
      // The configured column count is a divisor below, so it must be at least 1.
      if (!reference || configured.columns < 1) return std::nullopt;
      // The pitch is also scaled by how the viewport compares with the reference height.
      float k = viewport.y / (reference->y * static_cast<float>(n) / static_cast<float>(configured.columns));
      m.cellHeight = k * pitch;
      m.cellOffset.y = k * ((pitch - configured.cellHeight) / 2.0f + configured.cellOffset.y);
      return m;
    }
    case AdapationType::Scale: {
      if (!reference || reference->x <= 0.0f || reference->y <= 0.0f) return std::nullopt;
      float sx = screen.x / reference->x;
      float sy = screen.y / reference->y;
      // Only a screen wider than the reference's aspect grows the cells.
      if (sx > sy) {
        // A 2400x1080 screen against 1920x1080 gives 1.25 / 1 = 1.25, so a 30 by 25 cell becomes
        // 37.5 by 31.25. Columns and cellOffset stay as configured.
        m.scale = sx / sy;
        m.cellWidth *= m.scale;
        m.cellHeight *= m.scale;
      }
      return m;
    }
  }
  // Reached only by a value outside the enumerators; the configured metrics come back unchanged.
  return m;
}

BOLTMERE_REGISTER_ENUM(AdapationType, {{"Default", AdapationType::Default},
                                       {"ModifyColumns", AdapationType::ModifyColumns},
                                       {"Scale", AdapationType::Scale}})
