// The demo's scene for the Common profile: two interlocking lit tori that turn above a
// checkered floor, all from GL_FIXED arrays with depth testing. The floor's tiles lie a
// hair above it, closer than a 16-bit depth buffer tells apart at that distance, so the
// depth precision shows: with 16 bits the tiles break up, with 24 they are clean. The
// work per frame varies: the tori are drawn 1 to 12 times.
#pragma once

#include <GLES/gl.h>

#include <vector>

class TDemoScene {
public:
    TDemoScene();
    // Draws frame number frame into a width x height surface.
    void Draw(int frame, int width, int height) const;
    // How many times frame draws the tori.
    static int Passes(int frame) { return 1 + (frame * 7) % 12; }

private:
    struct RMesh {
        std::vector<GLfixed> Positions; // x, y, z
        std::vector<GLfixed> Normals;
        std::vector<GLushort> Indices;
    };
    static RMesh Torus(float ring, float tube, int around, int across);
    // A level rectangle, or its checker tiles lifted by lift, as triangles.
    static RMesh Floor(bool tiles, float lift);
    void DrawMesh(const RMesh& mesh, const GLfixed* colour) const;
    void DrawFloor() const;

    RMesh Ring;
    RMesh Ground;
    RMesh Tiles;
};
