#pragma once
// The tile-batching kit: one texture atlas (a Sparrow frame list over one
// image) and tiles drawn from it in a single batched draw per render.
// Tiles are placed by their centre; rotation is in radians.

#include <memory>
#include <string>
#include <vector>

#include "platform/flash/display/Bitmap.h"
#include "platform/flash/display/Sprite.h"
#include "platform/flash/geom/Geom.h"

namespace aze::display {

class TileLayer;
class TileGroup;

// An atlas: the image and its named frames. Throws with a clear message when
// the image or the frame list is missing or broken.
class SparrowTilesheet {
public:
    SparrowTilesheet(std::shared_ptr<flash::display::BitmapData> image, const std::string& xml,
                     double textureScale = 1);

    struct Frame {
        std::string name;
        flash::geom::Rectangle rect;  // in image pixels
    };

    std::shared_ptr<flash::display::BitmapData> image() const { return image_; }
    double textureScale() const { return textureScale_; }
    const std::vector<Frame>& frames() const { return frames_; }
    // Index of the frame with exactly this name; throws when there is none.
    int frameIndex(const std::string& name) const;
    // Frames named prefix + index, in index order; a plain name alone when
    // no numbered frames exist. Throws when neither exists.
    std::vector<int> clipFrames(const std::string& prefix) const;
    // A frame's size in design units (image pixels divided by the texture scale).
    flash::geom::Rectangle frameSize(int index) const;

private:
    std::shared_ptr<flash::display::BitmapData> image_;
    double textureScale_;
    std::vector<Frame> frames_;
};

class TileBase {
public:
    explicit TileBase(TileLayer* layer) : layer(layer) {}
    virtual ~TileBase() = default;

    TileLayer* layer;
    TileGroup* parent = nullptr;
    double x = 0;
    double y = 0;
    bool visible = true;
    bool animated = false;

    // Advances animation by elapsed milliseconds.
    virtual void step(int elapsedMs) { (void)elapsedMs; }
};

class TileSprite : public TileBase {
public:
    TileSprite(TileLayer& layer, const std::string& tile);

    // The frame's rectangle: width and height in design units.
    flash::geom::Rectangle size;
    double _scaleX = 1;
    double _scaleY = 1;
    double alpha = 1;
    bool mirror = false;

    double get_rotation() const { return rotation_; }
    void set_rotation(double radians) { rotation_ = radians; }
    double get_scaleX() const { return _scaleX; }
    void set_scaleX(double v) { _scaleX = v; }
    double get_scaleY() const { return _scaleY; }
    void set_scaleY(double v) { _scaleY = v; }
    double get_scale() const { return _scaleX; }
    void set_scale(double v) { _scaleX = _scaleY = v; }
    double get_width() const { return size.width * _scaleX; }
    double get_height() const { return size.height * _scaleY; }
    // Common names for tweens and hit tests.
    double get_x() const { return x; }
    double get_y() const { return y; }

    // The frame shown now.
    virtual int frameIndex() const { return indice_; }
    const std::string& tile() const { return tile_; }

protected:
    std::string tile_;
    int indice_ = 0;
    double rotation_ = 0;
};

class TileClip : public TileSprite {
public:
    // Frames by name prefix; looping and playing from the start. 18 fps when
    // no rate is given.
    TileClip(TileLayer& layer, const std::string& tile, double fps = 18);

    double fps;
    bool loop = true;

    int get_currentFrame() const { return currentFrame_; }
    void set_currentFrame(int frame);
    int get_totalFrames() const { return static_cast<int>(frames_.size()); }
    void play() { animated = true; }
    void stop() { animated = false; }

    int frameIndex() const override { return frames_.empty() ? indice_ : frames_[currentFrame_]; }
    void step(int elapsedMs) override;

private:
    std::vector<int> frames_;
    int currentFrame_ = 0;
    double time_ = 0;  // ms into the animation
};

class TileGroup : public TileBase {
public:
    explicit TileGroup(TileLayer* layer) : TileBase(layer) {}

    // Adds on top (drawn after everything added before); a tile already in a
    // group moves to the top of this one.
    void addChild(std::shared_ptr<TileBase> tile);
    void removeChild(const std::shared_ptr<TileBase>& tile);
    const std::vector<std::shared_ptr<TileBase>>& children() const { return children_; }

protected:
    std::vector<std::shared_ptr<TileBase>> children_;
};

class TileLayer : public TileGroup {
public:
    TileLayer(std::shared_ptr<SparrowTilesheet> sheet, bool smooth = true, bool additive = false);
    ~TileLayer() override;
    TileLayer(const TileLayer&) = delete;
    TileLayer& operator=(const TileLayer&) = delete;

    std::shared_ptr<SparrowTilesheet> tilesheet;
    bool smooth;
    bool additive;
    // The display object that shows the layer; add it to the display list.
    std::shared_ptr<flash::display::Sprite> view;

    // Advances the clips and prepares the batch the view draws. With 0 the
    // layer measures the elapsed time itself.
    void render(int elapsedMs = 0);

    // The prepared batch: one entry per visible tile, in draw order.
    struct DrawItem {
        int frame;
        double x, y, rotation, scaleX, scaleY, alpha;
        bool mirror;
    };
    const std::vector<DrawItem>& drawList() const { return drawList_; }

    // Bounds of every tile shown now (frame size times scale, rotated), in
    // layer units: the view's own bounds.
    flash::geom::Bounds tileBounds() const;

private:
    std::vector<DrawItem> drawList_;
    double lastRenderMs_ = -1;
};

}  // namespace aze::display
