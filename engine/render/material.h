// Material: how a surface is shaded: a flat colour, lit (Lambert under the sun plus ambient) or
// unlit (the colour as it is, for ink and UI-like marks in the world). A material is shared by
// every renderer that was given it; a renderer that must look different on its own (one soldier's
// hit flash) asks for its own copy with MeshRenderer::GetMaterial, which leaves the others alone.
// A colour with alpha below one is drawn blended, after the solid things. A material drawn over
// the UI comes after the whole 2D overlay, as if it hung between the screen and the canvas: the
// live stroke on the drawing card and the coins that fly up to the coin counter.
#pragma once
#include <memory>
#include <string>

#include "engine/render/color.h"

struct Material {
    std::string name;
    Color color = Colors::WHITE;
    bool lit = true;
    bool overUi = false;

    static std::shared_ptr<Material> Make(const Color& color, bool lit = true, std::string name = "") {
        auto material = std::make_shared<Material>();
        material->name = std::move(name);
        material->color = color;
        material->lit = lit;
        return material;
    }
    static std::shared_ptr<Material> MakeOverUi(const Color& color, bool lit, std::string name = "") {
        auto material = Make(color, lit, std::move(name));
        material->overUi = true;
        return material;
    }
    bool Transparent() const { return color.a < 0.999f; }
};

using MaterialPtr = std::shared_ptr<Material>;
