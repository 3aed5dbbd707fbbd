// Attribute names that come in one variant for each state.
#include "ui/core/attribute.h"

namespace ui {

std::optional<ControlStateType> ParseStateAttribute(std::wstring_view name, std::wstring_view prefix,
                                                    std::wstring_view suffix) {
  if (!name.starts_with(prefix)) return std::nullopt;
  name.remove_prefix(prefix.size());
  if (!name.ends_with(suffix)) return std::nullopt;
  name.remove_suffix(suffix.size());
  return FindKeyword(kStateWords, name);
}

}  // namespace ui
