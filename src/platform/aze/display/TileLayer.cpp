/*
 * Reads a Sparrow texture atlas into named frames, keeps tiles that point at those frames in a
 * tree of groups under a layer, and draws the layer as one textured batch. Each render() advances
 * every clip, then flattens the shown tiles into a draw list. The view draws only that list, so
 * nothing new shows until render() runs. The view keeps a raw pointer back to the layer, which the
 * layer's destructor clears.
 */
#include "platform/aze/display/TileLayer.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

#include "platform/backend/RenderContext.h"
#include "platform/runtime/Runtime.h"

namespace aze::display {

namespace {

std::runtime_error atlasError(const std::string& why) {
    return std::runtime_error("Cannot read the texture atlas: " + why);
}

// The quad of a drawn tile, centre-anchored: its matrix in layer units.
flash::geom::Matrix tileMatrix(const TileLayer::DrawItem& item) {
    return flash::geom::Matrix::compose(item.x, item.y, item.scaleX, item.scaleY, item.rotation);
}

}  // namespace

// ---------------------------------------------------------------- atlas

SparrowTilesheet::SparrowTilesheet(std::shared_ptr<flash::display::BitmapData> image, const std::string& xml,
                                   double textureScale)
    : image_(std::move(image)), textureScale_(textureScale > 0 ? textureScale : 1) {
    // Checked first, since every frame's rectangle below is tested against the image size.
    if (!image_) throw atlasError("the atlas image is missing");
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
    if (!parsed) {
        throw atlasError(std::string("the frame list is not valid XML (") + parsed.description() + " at offset " +
                         std::to_string(parsed.offset) + ")");
    }
    pugi::xml_node root = doc.child("TextureAtlas");
    if (!root) throw atlasError("the frame list has no TextureAtlas element");
    for (pugi::xml_node sub : root.children("SubTexture")) {
        Frame f;
        f.name = sub.attribute("name").as_string();
        if (f.name.empty()) throw atlasError("a SubTexture has no name");
        for (const char* attr : {"x", "y", "width", "height"}) {
            if (!sub.attribute(attr)) throw atlasError("the frame \"" + f.name + "\" has no " + attr);
        }
        f.rect = flash::geom::Rectangle(sub.attribute("x").as_double(), sub.attribute("y").as_double(),
                                        sub.attribute("width").as_double(), sub.attribute("height").as_double());
        // Each frame must have a positive size and lie wholly inside the image: x 100 with width
        // 50 on a 128-wide image gives right 150 and throws.
        if (f.rect.x < 0 || f.rect.y < 0 || f.rect.width <= 0 || f.rect.height <= 0 ||
            f.rect.right() > image_->width() || f.rect.bottom() > image_->height()) {
            throw atlasError("the frame \"" + f.name + "\" lies outside the " + std::to_string(image_->width()) +
                             " x " + std::to_string(image_->height()) + " image");
        }
        frames_.push_back(std::move(f));
    }
    if (frames_.empty()) throw atlasError("the frame list has no SubTexture");
}

// A linear search; with duplicate names the first frame wins, and an unknown name throws instead
// of giving an index.
int SparrowTilesheet::frameIndex(const std::string& name) const {
    for (std::size_t i = 0; i < frames_.size(); ++i) {
        if (frames_[i].name == name) return static_cast<int>(i);
    }
    throw std::runtime_error("The texture atlas has no frame \"" + name + "\"");
}

std::vector<int> SparrowTilesheet::clipFrames(const std::string& prefix) const {
    // Keyed by the numeric suffix, so "wing2" sorts before "wing10"; equal numbers such as
    // "wing01" and "wing1" both stay, in atlas order.
    std::multimap<long, int> numbered;
    for (std::size_t i = 0; i < frames_.size(); ++i) {
        const std::string& n = frames_[i].name;
        if (n.size() <= prefix.size() || n.compare(0, prefix.size(), prefix) != 0) continue;
        std::string digits = n.substr(prefix.size());
        // The suffix must be all digits and at most nine of them, so stol cannot overflow;
        // "wing_1" is skipped.
        if (digits.size() > 9 || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            continue;
        }
        numbered.emplace(std::stol(digits), static_cast<int>(i));
    }
    std::vector<int> out;
    for (const auto& [index, frame] : numbered) out.push_back(frame);
    // With no numbered frames the clip is the single frame of that exact name, and frameIndex
    // throws if that is missing too.
    if (out.empty()) out.push_back(frameIndex(prefix));
    return out;
}

flash::geom::Rectangle SparrowTilesheet::frameSize(int index) const {
    const auto& r = frames_.at(index).rect;
    // Sizes are in layer units: a 200 x 100 frame with texture scale 2 measures 100 x 50.
    return flash::geom::Rectangle(0, 0, r.width / textureScale_, r.height / textureScale_);
}

// ---------------------------------------------------------------- tiles

namespace {

int firstFrame(const SparrowTilesheet& sheet, const std::string& name) {
    // A plain name first; a name that only exists as numbered frames shows the first.
    for (std::size_t i = 0; i < sheet.frames().size(); ++i) {
        if (sheet.frames()[i].name == name) return static_cast<int>(i);
    }
    return sheet.clipFrames(name).front();
}

}  // namespace

TileSprite::TileSprite(TileLayer& layer, const std::string& tile) : TileBase(&layer), tile_(tile) {
    indice_ = firstFrame(*layer.tilesheet, tile);
    size = layer.tilesheet->frameSize(indice_);
}

TileClip::TileClip(TileLayer& layer, const std::string& tile, double fps)
    : TileSprite(layer, tile), fps(fps), frames_(layer.tilesheet->clipFrames(tile)) {
    // Replaces the frame the sprite constructor chose: where the atlas holds both the plain name
    // and numbered frames, the clip starts on the first numbered one.
    indice_ = frames_.front();
    size = layer.tilesheet->frameSize(indice_);
    animated = true;
}

void TileClip::set_currentFrame(int frame) {
    if (frames_.empty()) return;
    // Out-of-range frames clamp to the ends; at 12 fps frame 3 sets the time to 250 ms, so step()
    // continues from there.
    currentFrame_ = std::clamp(frame, 0, static_cast<int>(frames_.size()) - 1);
    // Playing goes on from the frame shown.
    time_ = fps > 0 ? currentFrame_ * 1000.0 / fps : 0;
}

void TileClip::step(int elapsedMs) {
    const int total = static_cast<int>(frames_.size());
    if (!animated || total <= 1 || fps <= 0 || elapsedMs <= 0) return;
    time_ += elapsedMs;
    // One pass over every frame: 4 frames at 12 fps take 333.3 ms, so a time of 400 wraps to 66.7
    // and shows frame 0.
    const double period = total * 1000.0 / fps;
    if (time_ >= period) {
        if (loop) {
            time_ = std::fmod(time_, period);
        } else {
            // A non-looping clip holds its last frame and stops animating; it stays there until
            // animated is set again.
            time_ = (total - 1) * 1000.0 / fps;
            currentFrame_ = total - 1;
            animated = false;
            return;
        }
    }
    currentFrame_ = std::clamp(static_cast<int>(time_ * fps / 1000.0), 0, total - 1);
}

void TileGroup::addChild(std::shared_ptr<TileBase> tile) {
    if (!tile) return;
    // A tile belongs to one group at a time; re-adding it to its own group moves it to the end,
    // which is the top of the draw order.
    if (tile->parent) tile->parent->removeChild(tile);
    tile->parent = this;
    children_.push_back(std::move(tile));
}

void TileGroup::removeChild(const std::shared_ptr<TileBase>& tile) {
    auto it = std::find(children_.begin(), children_.end(), tile);
    if (it == children_.end()) return;
    (*it)->parent = nullptr;
    children_.erase(it);
}

// ---------------------------------------------------------------- layer and its view

namespace {

// The layer on the display list: draws the layer's prepared batch in one
// geometry call. It never takes the mouse.
class TileLayerView : public flash::display::Sprite {
public:
    explicit TileLayerView(TileLayer* layer) : layer_(layer) {
        mouseEnabled = false;
        mouseChildren = false;
    }
    // Called by the layer's destructor, so a view still on the display list afterwards draws
    // nothing and reports only its Sprite bounds.
    void detach() { layer_ = nullptr; }

    flash::geom::Bounds selfBounds() const override {
        flash::geom::Bounds b = Sprite::selfBounds();
        if (layer_) b.add(layer_->tileBounds());
        return b;
    }
    bool hitTestSelf(double, double) const override { return false; }

    void drawSelf(platform::backend::RenderContext& ctx, const flash::geom::Matrix& world,
                  double worldAlpha) override {
        Sprite::drawSelf(ctx, world, worldAlpha);
        if (!layer_) return;
        const auto& items = layer_->drawList();
        const auto& sheet = *layer_->tilesheet;
        if (items.empty() || !sheet.image()) return;
        // The texture is looked up per image and smoothing flag; without one nothing is drawn this
        // frame.
        SDL_Texture* texture = ctx.textureFor(*sheet.image(), layer_->smooth);
        if (!texture) return;

        const double iw = sheet.image()->width(), ih = sheet.image()->height();
        auto& verts = ctx.scratchVertices();
        auto& idx = ctx.scratchIndices();
        verts.clear();
        idx.clear();
        verts.reserve(items.size() * 4);
        idx.reserve(items.size() * 6);
        // Each vertex alpha is the tile's alpha times the inherited one, both clamped: 0.5 times
        // 0.8 gives 0.4, that is 102 of 255.
        const double alpha = std::clamp(worldAlpha, 0.0, 1.0);
        for (const auto& item : items) {
            const auto& frame = sheet.frames()[item.frame];
            const auto size = sheet.frameSize(item.frame);
            const double hw = size.width / 2, hh = size.height / 2;
            // The tile's own centre-anchored transform applies first, then the view's world
            // matrix.
            const flash::geom::Matrix m = world * tileMatrix(item);
            // Texture coordinates are fractions of the image: x 64 width 32 on a 256-wide image
            // gives u from 0.25 to 0.375.
            float u0 = static_cast<float>(frame.rect.x / iw), u1 = static_cast<float>(frame.rect.right() / iw);
            const float v0 = static_cast<float>(frame.rect.y / ih), v1 = static_cast<float>(frame.rect.bottom() / ih);
            if (item.mirror) std::swap(u0, u1);
            const auto a = static_cast<std::uint8_t>(std::lround(std::clamp(item.alpha, 0.0, 1.0) * alpha * 255));
            const double cx[4] = {-hw, hw, hw, -hw}, cy[4] = {-hh, -hh, hh, hh};
            const float u[4] = {u0, u1, u1, u0}, v[4] = {v0, v0, v1, v1};
            const int first = static_cast<int>(verts.size());
            for (int i = 0; i < 4; ++i) {
                auto p = m.transform(cx[i], cy[i]);
                verts.push_back({static_cast<float>(p.x), static_cast<float>(p.y), 255, 255, 255, a, u[i], v[i]});
            }
            platform::backend::pushQuadIndices(idx, first);
        }
        ctx.drawGeometry(texture, verts, idx,
                         layer_->additive ? platform::backend::Blend::Add : platform::backend::Blend::Normal);
    }

private:
    TileLayer* layer_;
};

}  // namespace

TileLayer::TileLayer(std::shared_ptr<SparrowTilesheet> sheet, bool smooth, bool additive)
    : TileGroup(this), tilesheet(std::move(sheet)), smooth(smooth), additive(additive) {
    if (!tilesheet) throw std::runtime_error("Cannot read the texture atlas: a tile layer needs one");
    view = std::make_shared<TileLayerView>(this);
}

TileLayer::~TileLayer() {
    if (auto* v = dynamic_cast<TileLayerView*>(view.get())) v->detach();
}

namespace {

void stepAll(const TileGroup& group, int elapsedMs) {
    for (const auto& child : group.children()) {
        // Hidden tiles and groups advance too, so a clip shown again is at its current time rather
        // than where it was hidden.
        child->step(elapsedMs);
        if (auto* g = dynamic_cast<const TileGroup*>(child.get())) stepAll(*g, elapsedMs);
    }
}

// Calls visit(sprite, x, y) for every tile shown, in draw order; a hidden
// group hides everything in it.
template <class Visit>
void forEachShown(const TileGroup& group, double offsetX, double offsetY, Visit&& visit) {
    for (const auto& child : group.children()) {
        if (!child->visible) continue;
        if (auto* g = dynamic_cast<const TileGroup*>(child.get())) {
            // Only a group's position passes down; its rotation, scale and alpha are not applied
            // to the tiles inside.
            forEachShown(*g, offsetX + g->x, offsetY + g->y, visit);
        } else if (auto* t = dynamic_cast<const TileSprite*>(child.get())) {
            // Fully transparent tiles are left out of both the draw list and the bounds.
            if (t->alpha > 0) visit(*t, offsetX + t->x, offsetY + t->y);
        }
    }
}

}  // namespace

void TileLayer::render(int elapsedMs) {
    const double now = platform::Runtime::get().now();
    int elapsed = elapsedMs;
    // Zero asks the layer to measure the time itself; a nonzero value is used as given and resets
    // the mark to now.
    if (elapsedMs == 0) {
        // Whole milliseconds since the last render; the fraction is carried over.
        if (lastRenderMs_ < 0 || now < lastRenderMs_) {
            lastRenderMs_ = now;
        }
        // A mark of 100.0 and now 116.7 give 16 ms and move the mark to 116.0, keeping 0.7 ms for
        // the next render.
        elapsed = static_cast<int>(std::floor(now - lastRenderMs_));
        lastRenderMs_ += elapsed;
    } else {
        lastRenderMs_ = now;
    }
    stepAll(*this, std::max(0, elapsed));

    drawList_.clear();
    forEachShown(*this, 0, 0, [this](const TileSprite& t, double x, double y) {
        drawList_.push_back({t.frameIndex(), x, y, t.get_rotation(), t._scaleX, t._scaleY, t.alpha, t.mirror});
    });
}

// A layer-unit box around every shown tile: each tile's size rectangle is turned by its own
// matrix, and the result widens the box.
flash::geom::Bounds TileLayer::tileBounds() const {
    flash::geom::Bounds b;
    forEachShown(*this, 0, 0, [&](const TileSprite& t, double x, double y) {
        TileLayer::DrawItem item{t.frameIndex(), x, y, t.get_rotation(), t._scaleX, t._scaleY, t.alpha, t.mirror};
        const double hw = t.size.width / 2, hh = t.size.height / 2;
        flash::geom::Bounds local;
        local.add(-hw, -hh);
        local.add(hw, hh);
        b.add(tileMatrix(item).transformBounds(local));
    });
    return b;
}

}  // namespace aze::display
