// The properties layouts may set on the toolkit's components.
#include <algorithm>

#include "platform/anim/BoneFollower.h"
#include "platform/anim/SkeletonGraphic.h"
#include "platform/resources/LayoutSchema.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LineChart.h"
#include "platform/ui/LoopListView.h"
#include "platform/ui/LoopListViewItem.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

namespace folimo {

namespace {
using json = LayoutJson;

// Shared by childAlignment on the layout groups and alignment on Text, so both accept the same
// nine names. It stays above registered: within one source file, namespace-scope variables that
// need run-time initialisation get it in order of definition, and registered reads this list. The
// array behind the list lives as long as the list itself, here the whole program.
const std::initializer_list<std::pair<std::string_view, TextAnchor>> kAnchors = {
    {"UpperLeft", TextAnchor::UpperLeft},       {"UpperCenter", TextAnchor::UpperCenter}, {"UpperRight", TextAnchor::UpperRight},
    {"MiddleLeft", TextAnchor::MiddleLeft},     {"MiddleCenter", TextAnchor::MiddleCenter},
    {"MiddleRight", TextAnchor::MiddleRight},   {"LowerLeft", TextAnchor::LowerLeft},     {"LowerCenter", TextAnchor::LowerCenter},
    {"LowerRight", TextAnchor::LowerRight}};

// An asset named by path; a missing one is logged by the loader and left empty.
template <class T, class Load, class Apply>
auto AssetProperty(Load load, Apply apply) {
    // The loader and the setter are captured by value because the returned handler outlives this
    // call.
    return [load, apply](T& c, const json& v, LayoutContext& ctx, const std::string& what) {
        // An explicit null leaves the component as it was; neither the loader nor the setter runs.
        if (v.is_null()) return;
        // Any other kind of value, such as a number or an array, is reported under the property's
        // name and changes nothing.
        if (!v.is_string()) return ctx.Fail(what + " must be an asset path");
        // The setter runs even when the load found nothing, so it must accept an empty pointer.
        apply(c, load(v.get<std::string>()));
    };
}

// Adds the properties that come from Graphic to the schema of a component derived from it and
// hands the builder on, so the caller can go on chaining its own. The parameter is a non-const
// reference, which a temporary cannot bind to; that is why the callers below keep their builder in
// a named variable.
template <class T>
SchemaBuilder<T>& Graphics(SchemaBuilder<T>& b) {
    // Both are members of Graphic itself, so a rename there is followed here once for all of the
    // graphics.
    return b.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

// The counterpart of Graphics for components derived from Selectable, with the same need for a
// named builder.
template <class T>
SchemaBuilder<T>& Selectables(SchemaBuilder<T>& b) {
    // interactable goes through its setter, while targetGraphic is bound as a plain member.
    return b.Set("interactable", &Selectable::SetInteractable).Field("targetGraphic", &Selectable::targetGraphic);
}

// Takes exactly four whole numbers; [10, 20, 5, 0] means 10 left, 20 right, 5 top and 0 bottom. It
// is an ordinary function on the base class, so one body serves each kind of layout group.
void ReadPadding(LayoutGroup& g, const json& v, LayoutContext& ctx, const std::string& what) {
    // The kind and the size are tested before any element is looked at, which keeps the indexing
    // below within bounds. Negative whole numbers pass; a fraction such as 1.5 in one place
    // rejects the whole array.
    if (v.is_array() && v.size() == 4 && std::all_of(v.begin(), v.end(), [](const json& n) { return n.is_number_integer(); })) {
        // The values are assigned by position, so the members of padding have to be declared in
        // the order the message below gives.
        g.padding = {v[0].get<int>(), v[1].get<int>(), v[2].get<int>(), v[3].get<int>()};
        return;
    }
    // Reached for null too, unlike the asset properties. The padding keeps its earlier value.
    ctx.Fail(what + " must be [left, right, top, bottom]");
}

// What the line groups and the grid have in common. Spacing is absent because each side binds a
// member of its own for it.
template <class T>
SchemaBuilder<T>& LayoutGroups(SchemaBuilder<T>& b) {
    // The lambda takes T because the handler is typed by the component; the call then converts it
    // to the LayoutGroup that ReadPadding wants.
    return b.Custom("padding", [](T& g, const json& v, LayoutContext& ctx, const std::string& what) { ReadPadding(g, v, ctx, what); })
        .Enum("childAlignment", &LayoutGroup::childAlignment, kAnchors);
}

// The full property set of the horizontal and the vertical group: the common part first, then the
// members of their shared base. A property added here reaches both.
template <class T>
SchemaBuilder<T>& LineGroups(SchemaBuilder<T>& b) {
    return LayoutGroups(b)
        .Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing)
        .Field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth)
        .Field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight)
        .Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth)
        .Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight)
        .Field("childScaleWidth", &HorizontalOrVerticalLayoutGroup::childScaleWidth)
        .Field("childScaleHeight", &HorizontalOrVerticalLayoutGroup::childScaleHeight)
        .Field("reverseArrangement", &HorizontalOrVerticalLayoutGroup::reverseArrangement);
}

// The lambda is called on the spot, so the schemas are set up as a side effect of initialising
// this variable. Field binds a data member, Set a setter, Enum a member with a table of accepted
// names, and Custom a handler that reads the JSON itself. Nothing here has a name other source
// files can refer to, so a linker that takes object files from a static library only on demand
// would need to be told to keep this one.
[[maybe_unused]] const bool registered = [] {
    SchemaBuilder<Canvas>("Canvas")
        .Enum("renderMode", &Canvas::renderMode,
              {{"ScreenSpaceOverlay", Canvas::RenderMode::ScreenSpaceOverlay},
               {"ScreenSpaceCamera", Canvas::RenderMode::ScreenSpaceCamera},
               {"WorldSpace", Canvas::RenderMode::WorldSpace}})
        .Field("overrideSorting", &Canvas::overrideSorting)
        .Field("sortingOrder", &Canvas::sortingOrder);
    SchemaBuilder<CanvasScaler>("CanvasScaler")
        .Enum("uiScaleMode", &CanvasScaler::uiScaleMode,
              {{"ConstantPixelSize", CanvasScaler::ScaleMode::ConstantPixelSize},
               {"ScaleWithScreenSize", CanvasScaler::ScaleMode::ScaleWithScreenSize}})
        .Field("referenceResolution", &CanvasScaler::referenceResolution)
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
        .Field("scaleFactor", &CanvasScaler::scaleFactor);
    SchemaBuilder<GraphicRaycaster>("GraphicRaycaster").Field("ignoreReversedGraphics", &GraphicRaycaster::ignoreReversedGraphics);
    SchemaBuilder<CanvasGroup>("CanvasGroup")
        .Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
    // No properties of its own; the statement is there for the type name alone.
    SchemaBuilder<RectMask2D>("RectMask2D");
    SchemaBuilder<Mask>("Mask").Field("showMaskGraphic", &Mask::showMaskGraphic);
    SchemaBuilder<Camera>("Camera").Field("orthographicSize", &Camera::orthographicSize);

    // Kept in a variable, since Graphics cannot take a temporary.
    SchemaBuilder<Image> image("Image");
    // sprite and fillAmount go through setters, while the other properties here are written
    // straight to their members. A member that gains a setter with side effects has to move from
    // Field to Set or Custom, or layouts will bypass it.
    Graphics(image)
        .Custom("sprite", AssetProperty<Image>([](const std::string& p) { return Resources::LoadSprite(p); },
                                               [](Image& c, std::shared_ptr<Sprite> s) { c.SetSprite(std::move(s)); }))
        // "type" names the component itself in a layout.
        .Enum("imageType", &Image::type,
              {{"Simple", Image::Type::Simple}, {"Sliced", Image::Type::Sliced}, {"Tiled", Image::Type::Tiled}, {"Filled", Image::Type::Filled}})
        .Enum("fillMethod", &Image::fillMethod,
              {{"Horizontal", Image::FillMethod::Horizontal}, {"Vertical", Image::FillMethod::Vertical},
               {"Radial90", Image::FillMethod::Radial90}, {"Radial180", Image::FillMethod::Radial180},
               {"Radial360", Image::FillMethod::Radial360}})
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillClockwise", &Image::fillClockwise)
        .Set("fillAmount", &Image::SetFillAmount)
        .Field("preserveAspect", &Image::preserveAspect);
    SchemaBuilder<LineChart> chart("LineChart");
    // Only the look of the chart can be set from a layout; none of these properties carries the
    // points to plot.
    Graphics(chart)
        .Field("lineColor", &LineChart::lineColor)
        .Field("dotColor", &LineChart::dotColor)
        .Field("lineWidth", &LineChart::lineWidth)
        .Field("dotSize", &LineChart::dotSize)
        .Field("axisWidth", &LineChart::axisWidth);
    SchemaBuilder<RawImage> raw("RawImage");
    // Unlike Image, there is no property that names a picture, only the part of it to show.
    Graphics(raw).Field("uvRect", &RawImage::uvRect);
    SchemaBuilder<Text> text("Text");
    Graphics(text)
        .Custom("text", [](Text& t, const json& v, LayoutContext& ctx, const std::string& what) {
            // Null is refused here, since it is not a string; for no text a layout writes an empty
            // string. A number has to be quoted as well: "12", not 12.
            if (!v.is_string()) return ctx.Fail(what + " must be text");
            t.SetText(v.get<std::string>());
        })
        .Custom("font", AssetProperty<Text>([](const std::string& p) { return Resources::LoadFont(p); },
                                            [](Text& t, std::shared_ptr<Font> f) { t.SetFont(std::move(f)); }))
        .Field("fontSize", &Text::fontSize)
        .Enum("fontStyle", &Text::fontStyle,
              {{"Normal", FontStyle::Normal}, {"Bold", FontStyle::Bold}, {"Italic", FontStyle::Italic},
               {"BoldAndItalic", FontStyle::BoldAndItalic}})
        .Enum("alignment", &Text::alignment, kAnchors)
        .Field("lineSpacing", &Text::lineSpacing)
        .Field("supportRichText", &Text::supportRichText)
        .Enum("horizontalOverflow", &Text::horizontalOverflow,
              {{"Wrap", HorizontalWrapMode::Wrap}, {"Overflow", HorizontalWrapMode::Overflow}})
        .Enum("verticalOverflow", &Text::verticalOverflow,
              {{"Truncate", VerticalWrapMode::Truncate}, {"Overflow", VerticalWrapMode::Overflow}});

    SchemaBuilder<Button> button("Button");
    Selectables(button).Field("onClick", &Button::onClick);
    SchemaBuilder<Toggle> toggle("Toggle");
    // isOn is bound to the setter variant without notification, as are text on InputField and
    // value on Slider and Scrollbar. A notifying setter in its place could run onValueChanged
    // handlers while the layout is still being read.
    Selectables(toggle)
        .Set("isOn", &Toggle::SetIsOnWithoutNotify)
        .Custom("group", [](Toggle& t, const json& v, LayoutContext& ctx, const std::string& what) {
            // A null group leaves the toggle without a change and asks for no lookup.
            if (v.is_null()) return;
            if (!v.is_string()) return ctx.Fail(what + " must be a path in the layout");
            // The path is handed to the context with a callback that receives the node. The
            // property name is copied into it because the parameter is only a reference, but the
            // toggle and the context are captured by reference and must still exist when the
            // callback runs.
            ctx.Resolve(v.get<std::string>(), what, [&t, &ctx, what](Node* n) {
                auto* g = ReferencedOn<ToggleGroup>(n);
                // The node may exist and still lack the component; the toggle then keeps the group
                // it had.
                if (!g) return ctx.Fail(what + " names a node without a ToggleGroup");
                // A reference set through a setter is not among the listed fields that Instantiate
                // remaps. For a copied toggle to join the group inside its own copy, Toggle has to
                // see to it in RemapUnlistedAfterClone; graphic below is a listed field and needs
                // no such step.
                t.SetGroup(g);
            });
        })
        .Field("graphic", &Toggle::graphic)
        .Field("onValueChanged", &Toggle::onValueChanged);
    SchemaBuilder<ToggleGroup>("ToggleGroup").Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
    SchemaBuilder<InputField> input("InputField");
    Selectables(input)
        .Custom("text", [](InputField& f, const json& v, LayoutContext& ctx, const std::string& what) {
            // The same rule as for Text: null and numbers are refused, an empty string is
            // accepted.
            if (!v.is_string()) return ctx.Fail(what + " must be text");
            f.SetTextWithoutNotify(v.get<std::string>());
        })
        .Enum("contentType", &InputField::contentType,
              {{"Standard", InputField::ContentType::Standard}, {"Password", InputField::ContentType::Password},
               {"IntegerNumber", InputField::ContentType::IntegerNumber},
               {"EmailAddress", InputField::ContentType::EmailAddress}})
        .Field("characterLimit", &InputField::characterLimit)
        .Field("textComponent", &InputField::textComponent)
        .Field("placeholder", &InputField::placeholder)
        .Field("onValueChanged", &InputField::onValueChanged)
        .Field("onEndEdit", &InputField::onEndEdit)
        .Field("onSelect", &InputField::onSelect);
    SchemaBuilder<Slider> slider("Slider");
    // The limits are plain members, but value goes through a setter, so only value can have logic
    // run on it as it is assigned.
    Selectables(slider)
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Enum("direction", &Slider::direction,
              {{"LeftToRight", Slider::Direction::LeftToRight}, {"RightToLeft", Slider::Direction::RightToLeft},
               {"BottomToTop", Slider::Direction::BottomToTop}, {"TopToBottom", Slider::Direction::TopToBottom}})
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Set("value", &Slider::SetValueWithoutNotify)
        .Field("onValueChanged", &Slider::onValueChanged);
    SchemaBuilder<Scrollbar> bar("Scrollbar");
    // The direction names match those of Slider, but the table is written again because its values
    // belong to Scrollbar::Direction.
    Selectables(bar)
        .Field("handleRect", &Scrollbar::handleRect)
        .Enum("direction", &Scrollbar::direction,
              {{"LeftToRight", Scrollbar::Direction::LeftToRight}, {"RightToLeft", Scrollbar::Direction::RightToLeft},
               {"BottomToTop", Scrollbar::Direction::BottomToTop}, {"TopToBottom", Scrollbar::Direction::TopToBottom}})
        .Field("numberOfSteps", &Scrollbar::numberOfSteps)
        .Set("value", &Scrollbar::SetValueWithoutNotify)
        .Set("size", &Scrollbar::SetSize)
        .Field("onValueChanged", &Scrollbar::onValueChanged);
    // No shared helper applies, so a temporary builder will do. content, viewport and the two
    // scrollbars are listed as fields, which is what lets Instantiate point a copied scroll view
    // at its own parts and not at those of the original.
    SchemaBuilder<ScrollRect>("ScrollRect")
        .Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("horizontalScrollbar", &ScrollRect::horizontalScrollbar)
        .Field("verticalScrollbar", &ScrollRect::verticalScrollbar)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Enum("movementType", &ScrollRect::movementType,
              {{"Unrestricted", ScrollRect::MovementType::Unrestricted}, {"Elastic", ScrollRect::MovementType::Elastic},
               {"Clamped", ScrollRect::MovementType::Clamped}})
        .Field("elasticity", &ScrollRect::elasticity)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate)
        .Field("onValueChanged", &ScrollRect::onValueChanged)
        .Field("onEndDrag", &ScrollRect::onEndDrag);

    // The names in layouts differ from the members here: minWidth sets minWidthValue and
    // layoutPriority sets priority. Renaming a member leaves layouts valid; changing one of the
    // strings breaks those that use it.
    SchemaBuilder<LayoutElement>("LayoutElement")
        .Field("ignoreLayout", &LayoutElement::ignoreLayout)
        .Field("minWidth", &LayoutElement::minWidthValue)
        .Field("minHeight", &LayoutElement::minHeightValue)
        .Field("preferredWidth", &LayoutElement::preferredWidthValue)
        .Field("preferredHeight", &LayoutElement::preferredHeightValue)
        .Field("flexibleWidth", &LayoutElement::flexibleWidthValue)
        .Field("flexibleHeight", &LayoutElement::flexibleHeightValue)
        .Field("layoutPriority", &LayoutElement::priority);
    SchemaBuilder<HorizontalLayoutGroup> h("HorizontalLayoutGroup");
    // The returned builder is dropped because the horizontal group adds nothing; the vertical one
    // below does the same, so both accept identical properties.
    LineGroups(h);
    SchemaBuilder<VerticalLayoutGroup> v("VerticalLayoutGroup");
    LineGroups(v);
    SchemaBuilder<GridLayoutGroup> grid("GridLayoutGroup");
    // Starts from LayoutGroups and not LineGroups, so the grid has padding and childAlignment but
    // none of the childControl, childScale or childForceExpand switches. Its spacing is a member
    // of GridLayoutGroup.
    LayoutGroups(grid)
        .Field("cellSize", &GridLayoutGroup::cellSize)
        .Field("spacing", &GridLayoutGroup::spacing)
        .Enum("startCorner", &GridLayoutGroup::startCorner,
              {{"UpperLeft", GridLayoutGroup::Corner::UpperLeft}, {"UpperRight", GridLayoutGroup::Corner::UpperRight},
               {"LowerLeft", GridLayoutGroup::Corner::LowerLeft}, {"LowerRight", GridLayoutGroup::Corner::LowerRight}})
        .Enum("startAxis", &GridLayoutGroup::startAxis,
              {{"Horizontal", GridLayoutGroup::Axis::Horizontal}, {"Vertical", GridLayoutGroup::Axis::Vertical}})
        .Enum("constraint", &GridLayoutGroup::constraint,
              {{"Flexible", GridLayoutGroup::Constraint::Flexible},
               {"FixedColumnCount", GridLayoutGroup::Constraint::FixedColumnCount},
               {"FixedRowCount", GridLayoutGroup::Constraint::FixedRowCount}})
        .Field("constraintCount", &GridLayoutGroup::constraintCount);
    // One table for both axes. Its array is gone once the lambda returns, and the arrays of the
    // tables written inline end with their statement, so Enum must copy the pairs if it needs them
    // later.
    const std::initializer_list<std::pair<std::string_view, ContentSizeFitter::FitMode>> fits = {
        {"Unconstrained", ContentSizeFitter::FitMode::Unconstrained},
        {"MinSize", ContentSizeFitter::FitMode::MinSize},
        {"PreferredSize", ContentSizeFitter::FitMode::PreferredSize}};
    SchemaBuilder<ContentSizeFitter>("ContentSizeFitter")
        .Enum("horizontalFit", &ContentSizeFitter::horizontalFit, fits)
        .Enum("verticalFit", &ContentSizeFitter::verticalFit, fits);
    // Layouts give the templates, spacing and snapping; neither the number of items nor their
    // contents can be set from here.
    SchemaBuilder<LoopListView>("LoopListView")
        .Field("scrollRect", &LoopListView::scrollRect)
        .Field("itemTemplates", &LoopListView::itemTemplates)
        .Field("itemSpacing", &LoopListView::itemSpacing)
        .Field("snapEnabled", &LoopListView::snapEnabled)
        .Field("snapPivot", &LoopListView::snapPivot);
    // As with RectMask2D, only the type name is given.
    SchemaBuilder<LoopListViewItem>("LoopListViewItem");

    SchemaBuilder<SkeletonGraphic> skeleton("SkeletonGraphic");
    // skeletonData follows the AssetProperty rules: null is skipped, and a path without an asset
    // passes an empty pointer to the setter.
    Graphics(skeleton)
        .Custom("skeletonData",
                AssetProperty<SkeletonGraphic>([](const std::string& p) { return Resources::LoadSkeletonData(p); },
                                               [](SkeletonGraphic& s, std::shared_ptr<const SkeletonData> d) {
                                                   // Ownership is shared and the data is const, so a
                                                   // graphic cannot alter what others may hold too.
                                                   s.SetSkeletonData(std::move(d));
                                               }))
        .Field("startingAnimation", &SkeletonGraphic::startingAnimation)
        .Field("startingLoop", &SkeletonGraphic::startingLoop)
        .Field("timeScale", &SkeletonGraphic::timeScale)
        .Field("unscaledTime", &SkeletonGraphic::unscaledTime)
        .Field("freeze", &SkeletonGraphic::freeze);
    // skeletonGraphic is a listed field, so a follower copied together with its skeleton follows
    // the copy.
    SchemaBuilder<BoneFollower>("BoneFollower")
        .Field("skeletonGraphic", &BoneFollower::skeletonGraphic)
        .Field("boneName", &BoneFollower::boneName)
        .Field("followBoneRotation", &BoneFollower::followBoneRotation)
        .Field("followLocalScale", &BoneFollower::followLocalScale);
    // The value carries no information. The named builders are destroyed after this line in
    // reverse order, skeleton first and image last, whereas each temporary one ended with its own
    // statement.
    return true;
}();
}  // namespace

}  // namespace folimo
