#include "demo_scene.h"

#include <cmath>

namespace {

constexpr GLfixed kOne = 0x10000;
constexpr float kPi = 3.14159265f;

GLfixed Fx(float value) {
    return static_cast<GLfixed>(value * 65536.0f);
}

} // namespace

constexpr float kFloorY = -1.4f;
constexpr float kFloorNear = -1.5f;
constexpr float kFloorFar = -16.0f;
constexpr float kFloorHalfWidth = 4.0f;
constexpr int kTilesAcross = 8;
constexpr int kTilesDeep = 16;

TDemoScene::TDemoScene()
    : Ring(Torus(1.0f, 0.32f, 48, 24)), Ground(Floor(false, 0.0f)), Tiles(Floor(true, 0.001f)) {}

TDemoScene::RMesh TDemoScene::Floor(bool tiles, float lift) {
    RMesh mesh;
    const auto quad = [&](float x0, float z0, float x1, float z1) {
        const float y = kFloorY + lift;
        const auto base = static_cast<GLushort>(mesh.Positions.size() / 3);
        const float xs[] = {x0, x1, x0, x1};
        const float zs[] = {z0, z0, z1, z1};
        for (int i = 0; i < 4; ++i) {
            mesh.Positions.insert(mesh.Positions.end(), {Fx(xs[i]), Fx(y), Fx(zs[i])});
            mesh.Normals.insert(mesh.Normals.end(), {0, kOne, 0});
        }
        // Counter-clockwise seen from above: the floor's front faces up.
        mesh.Indices.insert(mesh.Indices.end(),
                            {base, static_cast<GLushort>(base + 1), static_cast<GLushort>(base + 2),
                             static_cast<GLushort>(base + 1), static_cast<GLushort>(base + 3),
                             static_cast<GLushort>(base + 2)});
    };
    if (!tiles) {
        quad(-kFloorHalfWidth, kFloorNear, kFloorHalfWidth, kFloorFar);
        return mesh;
    }
    const float width = 2 * kFloorHalfWidth / kTilesAcross;
    const float depth = (kFloorNear - kFloorFar) / kTilesDeep;
    for (int row = 0; row < kTilesDeep; ++row) {
        for (int column = row % 2; column < kTilesAcross; column += 2) {
            const float x = -kFloorHalfWidth + column * width;
            const float z = kFloorNear - row * depth;
            quad(x, z, x + width, z - depth);
        }
    }
    return mesh;
}

TDemoScene::RMesh TDemoScene::Torus(float ring, float tube, int around, int across) {
    RMesh mesh;
    for (int i = 0; i <= around; ++i) {
        const float u = 2 * kPi * i / around;
        for (int j = 0; j <= across; ++j) {
            const float v = 2 * kPi * j / across;
            const float nx = std::cos(u) * std::cos(v);
            const float ny = std::sin(u) * std::cos(v);
            const float nz = std::sin(v);
            mesh.Normals.insert(mesh.Normals.end(), {Fx(nx), Fx(ny), Fx(nz)});
            mesh.Positions.insert(mesh.Positions.end(),
                                  {Fx(ring * std::cos(u) + tube * nx),
                                   Fx(ring * std::sin(u) + tube * ny), Fx(tube * nz)});
        }
    }
    for (int i = 0; i < around; ++i) {
        for (int j = 0; j < across; ++j) {
            const auto a = static_cast<GLushort>(i * (across + 1) + j);
            const auto b = static_cast<GLushort>(a + across + 1);
            mesh.Indices.insert(mesh.Indices.end(),
                                {a, b, static_cast<GLushort>(a + 1), static_cast<GLushort>(a + 1),
                                 b, static_cast<GLushort>(b + 1)});
        }
    }
    return mesh;
}

void TDemoScene::DrawMesh(const RMesh& mesh, const GLfixed* colour) const {
    glMaterialxv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, colour);
    glVertexPointer(3, GL_FIXED, 0, mesh.Positions.data());
    glNormalPointer(GL_FIXED, 0, mesh.Normals.data());
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(mesh.Indices.size()), GL_UNSIGNED_SHORT,
                   mesh.Indices.data());
}

void TDemoScene::DrawFloor() const {
    const GLfixed stone[] = {Fx(0.35f), Fx(0.36f), Fx(0.4f), kOne};
    const GLfixed cream[] = {Fx(0.85f), Fx(0.8f), Fx(0.65f), kOne};
    const GLfixed none[] = {0, 0, 0, kOne};
    glMaterialxv(GL_FRONT_AND_BACK, GL_SPECULAR, none);
    // A tile must be strictly nearer than the ground under it: where the depth buffer
    // cannot tell them apart, the ground shows through.
    glDepthFunc(GL_LESS);
    DrawMesh(Ground, stone);
    DrawMesh(Tiles, cream);
    glDepthFunc(GL_LEQUAL);
}

void TDemoScene::Draw(int frame, int width, int height) const {
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // A near plane close to the eye spends the depth buffer's precision up front.
    const GLfixed aspect = Fx(static_cast<float>(width) / static_cast<float>(height));
    const GLfixed nearPlane = Fx(0.05f);
    glFrustumx(-static_cast<GLfixed>((static_cast<long long>(aspect) * nearPlane) >> 16),
               static_cast<GLfixed>((static_cast<long long>(aspect) * nearPlane) >> 16), -nearPlane,
               nearPlane, nearPlane, 40 * kOne);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();

    glClearColorx(Fx(0.08f), Fx(0.09f), Fx(0.12f), kOne);
    glClearDepthx(kOne);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    const GLfixed light[] = {Fx(-0.4f), Fx(0.6f), kOne, 0};
    const GLfixed ambient[] = {Fx(0.18f), Fx(0.18f), Fx(0.2f), kOne};
    const GLfixed white[] = {kOne, kOne, kOne, kOne};
    glLightxv(GL_LIGHT0, GL_POSITION, light);
    glLightxv(GL_LIGHT0, GL_SPECULAR, white);
    glLightModelxv(GL_LIGHT_MODEL_AMBIENT, ambient);
    glMaterialx(GL_FRONT_AND_BACK, GL_SHININESS, 40 * kOne);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    DrawFloor();
    glMaterialxv(GL_FRONT_AND_BACK, GL_SPECULAR, white);

    const GLfixed orange[] = {Fx(0.95f), Fx(0.45f), Fx(0.1f), kOne};
    const GLfixed teal[] = {Fx(0.1f), Fx(0.65f), Fx(0.8f), kOne};
    const GLfixed angle = (frame * 2 % 360) * kOne;
    for (int pass = 0; pass < Passes(frame); ++pass) {
        glLoadIdentity();
        glTranslatex(0, 0, -4 * kOne);
        glRotatex(angle, Fx(0.3f), kOne, 0);
        glRotatex(angle / 2, kOne, 0, 0);
        glPushMatrix();
        glTranslatex(Fx(-0.5f), 0, 0);
        DrawMesh(Ring, orange);
        glPopMatrix();
        glTranslatex(Fx(0.5f), 0, 0);
        glRotatex(90 * kOne, kOne, 0, 0);
        DrawMesh(Ring, teal);
    }
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
}
