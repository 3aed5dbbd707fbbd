// Turns a skin file into a tree of controls.
#include "ui/core/window_builder.h"

#include <string>
#include <utility>
#include <vector>

#include "base/string_util.h"
#include "ui/core/global_manager.h"
#include "ui/core/skin_declarations.h"
#include "ui/resources/skin_values.h"

namespace ui {
namespace {

constexpr size_t kMaxIncludePathLength = 499;

std::vector<std::wstring> WordsOf(const XmlMarkupNode& element, std::wstring_view attribute) {
  return base::SplitStringToList(element.GetAttributeValue(attribute).value_or(L""), L" ");
}

void ApplyAttributes(const XmlMarkupNode& element, Control& control) {
  for (const auto& [name, value] : element.GetAttributes()) control.SetAttribute(name, value);
}

}  // namespace

// One pass over a document and the files that it includes.
class WindowBuilder::Build {
 public:
  Build(const CreateControlCallback& callback, Window* window) : callback_(callback), window_(window) {}

  // Applies the document's declarations and gives the element of its root control, if there is one.
  XmlMarkupNode Open(const XmlMarkup& markup) {
    const XmlMarkupNode root = markup.GetRoot();
    if (window_) ApplyDeclarations(root, *window_);
    XmlMarkupNode element = root.GetChild();
    while (element && IsDeclaration(element)) element = element.GetSibling();
    return element;
  }

  // Builds the children of `element` into `parent`. Without a parent the first control is the result.
  std::unique_ptr<Control> ParseChildren(const XmlMarkupNode& element, Control* parent) {
    std::unique_ptr<Control> first;
    if (++depth_ > kMaxDepth && element.GetChild()) failed_ = true;
    for (XmlMarkupNode child = element.GetChild(); child && CountElement(); child = child.GetSibling()) {
      std::unique_ptr<Control> control = ParseElement(child, parent);
      if (!control) continue;
      if (!parent) {
        if (!first) first = std::move(control);
      } else if (Box* box = parent->AsBox()) {
        box->Add(std::move(control));
      } else {
        break;
      }
    }
    --depth_;
    return failed_ ? nullptr : std::move(first);
  }

  // The same, but a build that fails takes its controls out of the box again.
  bool ParseChildrenInto(const XmlMarkupNode& element, Box& box) {
    const int old_count = box.GetCount();
    ParseChildren(element, &box);
    for (int index = box.GetCount() - 1; failed_ && index >= old_count; --index) box.RemoveAt(index);
    return !failed_;
  }

 private:
  bool CountElement() {
    if (!failed_ && ++elementCount_ > kMaxElements) failed_ = true;
    return !failed_;
  }

  // Null for an element that is not a control.
  std::unique_ptr<Control> ParseElement(const XmlMarkupNode& element, Control* parent) {
    const std::wstring& name = element.GetName();
    if (name == L"Include") {
      Include(element, parent);
    } else if (name == L"Event" || name == L"BubbledEvent") {
      if (parent) AttachEvent(element, name == L"BubbledEvent", *parent);
    } else if (!IsDeclaration(element)) {
      return ParseControl(element);
    }
    return nullptr;
  }

  std::unique_ptr<Control> ParseControl(const XmlMarkupNode& element) {
    std::unique_ptr<Control> control = CreateControl(element.GetName());
    if (!control) return nullptr;
    // First the window, whose classes the attributes may name.
    control->SetWindow(window_);
    ApplyAttributes(element, *control);
    ParseChildren(element, control.get());
    return control;
  }

  std::unique_ptr<Control> CreateControl(std::wstring_view name) const {
    std::unique_ptr<Control> control = CreateBuiltinControl(name);
    for (const CreateControlCallback* callback : {&GlobalManager::GetCreateControlCallback(), &callback_}) {
      if (!control && *callback) control = (*callback)(name);
    }
    return control;
  }

  void Include(const XmlMarkupNode& element, Control* parent) {
    const auto source = element.GetAttributeValue(L"source");
    const int count = ParseInt(element.GetAttributeValue(L"count").value_or(L"1"));
    WindowBuilder included;
    if (!source || count <= 0 || !included.Load(source->substr(0, kMaxIncludePathLength))) return;
    for (int copy = 0; copy < count && CountElement(); ++copy) {
      if (Open(included.markup_)) ParseChildren(included.markup_.GetRoot(), parent);
    }
  }

  void AttachEvent(const XmlMarkupNode& element, bool bubbled, Control& control) {
    if (bubbled && !control.AsBox()) return;
    const std::wstring attributes(element.GetAttributeValue(L"applyattribute").value_or(L""));
    const std::vector<std::wstring> receivers = WordsOf(element, L"receiver");
    for (const std::wstring& type_name : WordsOf(element, L"type")) {
      const EventType type = GetEventTypeByName(type_name);
      for (const std::wstring& receiver : receivers) {
        if (!CountElement()) return;
        EventCallback handler = control.ToWeakCallback([&control, receiver, attributes](EventArgs*) {
          return control.ApplyAttributeToReceiver(receiver, attributes);
        });
        if (bubbled) {
          control.AsBox()->AddXmlBubbledHandler(type, std::move(handler));
        } else {
          control.AddXmlHandler(type, std::move(handler));
        }
      }
    }
  }

  const CreateControlCallback& callback_;
  Window* const window_;
  int depth_ = 0;
  int elementCount_ = 0;
  bool failed_ = false;
};

bool WindowBuilder::Load(std::wstring_view xml) {
  if (xml.starts_with(L'<')) return markup_.LoadFromString(xml);
  markup_.Release();
  const auto contents = GlobalManager::GetFileContent(xml);
  return contents && markup_.LoadFromMemory(*contents);
}

std::unique_ptr<Control> WindowBuilder::Create(std::wstring_view xml, const CreateControlCallback& callback,
                                               Window* window) {
  return Load(xml) ? CreateFromMarkup(callback, window) : nullptr;
}

std::unique_ptr<Control> WindowBuilder::CreateFromMarkup(const CreateControlCallback& callback, Window* window) const {
  Build build(callback, window);
  return build.Open(markup_) ? build.ParseChildren(markup_.GetRoot(), nullptr) : nullptr;
}

bool WindowBuilder::AddToBox(Box& parent, const CreateControlCallback& callback) const {
  Build build(callback, parent.GetWindow());
  return build.Open(markup_) && build.ParseChildrenInto(markup_.GetRoot(), parent);
}

bool WindowBuilder::FillBox(Box& box, const CreateControlCallback& callback) const {
  Build build(callback, box.GetWindow());
  const XmlMarkupNode element = build.Open(markup_);
  if (!element) return false;
  ApplyAttributes(element, box);
  return build.ParseChildrenInto(element, box);
}

}  // namespace ui
