/*
 * Walks the fields a FieldVisitor has collected and hands each one to its kind's operations to
 * read, write, copy or re-map it. Reading follows the members present in the JSON, while the other
 * walks follow the visitor's list. A bad member is recorded in the context and the walk goes on,
 * so one read can report several errors.
 */
#include "engine/Reflect/FieldJson.h"

namespace engine {

void ReadFields(const FieldVisitor& fields, JsonIn in, FieldContext& ctx) {
  if (!in.IsObject()) {
    ctx.Error("expected an object of fields, got " + in.Dump());
    return;
  }
  for (const auto& [key, value] : in.Members()) {
    const FieldEntry* f = fields.FindField(key);
    if (!f) {
      if (!ctx.GetIgnoreUnknownFields()) ctx.Error("unknown field \"" + key + "\"");
      continue;
    }
    FieldScope scope(ctx, "field \"" + key + "\"");
    f->ops->read(f->field, value, ctx);
  }
}

void WriteFields(const FieldVisitor& fields, JsonOut out, FieldContext& ctx) {
  out.MakeObject();
  for (const auto& f : fields.Fields()) {
    FieldScope scope(ctx, "field \"" + std::string(f.name) + "\"");
    f.ops->write(f.field, out.Member(f.name), ctx);
  }
}

void CopyFields(const FieldVisitor& dst, const FieldVisitor& src) {
  const auto& d = dst.Fields();
  const auto& s = src.Fields();
  // Fields are paired by position, so both visits must list them in the same order.
  for (std::size_t i = 0; i < d.size() && i < s.size(); ++i) {
    if (d[i].ops != s[i].ops) continue;  // visits of different types; never copy across kinds
    d[i].ops->copy(d[i].field, s[i].field);
  }
}

void RemapFields(const FieldVisitor& fields, const ObjectRemap& map) {
  for (const auto& f : fields.Fields())
    if (f.ops->remap) f.ops->remap(f.field, map);
}

}  // namespace engine
