// The demo's scene for the Common profile: two interlocking lit tori that turn, drawn from
// GL_FIXED arrays with depth testing, so that where they cut each other the depth
// buffer's precision shows. The work per frame varies: the tori are drawn 1 to 12 times.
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
    void DrawMesh(const RMesh& mesh, const GLfixed* colour) const;

    RMesh Ring;
};
