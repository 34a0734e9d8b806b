#include "platform/ui/UiFill.h"

#include <algorithm>
#include <cmath>

namespace gb {

namespace {

constexpr float kTwoPi = 6.28318530718f;
constexpr float kQuarterTurn = kTwoPi / 4.0f;
// A triangle clipped by two half-planes has at most five corners.
constexpr int kMaxClipped = 8;

struct HalfPlane {
    glm::vec2 normal;  // points into the kept side
    float offset;      // kept where dot(normal, p) >= offset
};

Vertex2D Lerp(const Vertex2D& a, const Vertex2D& b, float t) {
    Vertex2D v;
    v.position = a.position + (b.position - a.position) * t;
    v.color = Color(a.color.r + (b.color.r - a.color.r) * t, a.color.g + (b.color.g - a.color.g) * t,
                    a.color.b + (b.color.b - a.color.b) * t, a.color.a + (b.color.a - a.color.a) * t);
    v.uv = a.uv + (b.uv - a.uv) * t;
    return v;
}

// Sutherland–Hodgman against one half-plane; `poly` holds `n` corners.
int ClipPolygon(const Vertex2D* poly, int n, const HalfPlane& plane, Vertex2D* out) {
    int m = 0;
    for (int i = 0; i < n; ++i) {
        const Vertex2D& a = poly[i];
        const Vertex2D& b = poly[(i + 1) % n];
        const float da = glm::dot(plane.normal, a.position) - plane.offset;
        const float db = glm::dot(plane.normal, b.position) - plane.offset;
        if (da >= 0.0f) out[m++] = a;
        if ((da >= 0.0f) != (db >= 0.0f)) out[m++] = Lerp(a, b, da / (da - db));
    }
    return m;
}

void ClipTriangles(const Vertex2D* in, int count, const HalfPlane* planes, int planeCount,
                   std::vector<Vertex2D>& out) {
    Vertex2D bufA[kMaxClipped], bufB[kMaxClipped];
    for (int t = 0; t + 2 < count; t += 3) {
        int n = 3;
        std::copy(in + t, in + t + 3, bufA);
        Vertex2D* cur = bufA;
        Vertex2D* next = bufB;
        for (int p = 0; p < planeCount && n >= 3; ++p) {
            n = ClipPolygon(cur, n, planes[p], next);
            std::swap(cur, next);
        }
        for (int i = 1; i + 1 < n; ++i) {
            out.push_back(cur[0]);
            out.push_back(cur[i]);
            out.push_back(cur[i + 1]);
        }
    }
}

void CopyTriangles(const Vertex2D* in, int count, std::vector<Vertex2D>& out) {
    out.insert(out.end(), in, in + (count / 3) * 3);
}

void ClipAxis(const Vertex2D* in, int count, int axis, float lo, float hi, float amount, bool fromEnd,
              std::vector<Vertex2D>& out) {
    if (amount <= 0.0f) return;
    if (amount >= 1.0f) return CopyTriangles(in, count, out);
    glm::vec2 normal(0.0f);
    HalfPlane plane;
    if (!fromEnd) {
        normal[axis] = -1.0f;  // keep coordinate <= cut
        plane = {normal, -(lo + (hi - lo) * amount)};
    } else {
        normal[axis] = 1.0f;  // keep coordinate >= cut
        plane = {normal, hi - (hi - lo) * amount};
    }
    ClipTriangles(in, count, &plane, 1, out);
}

// Screen direction of a clockwise angle from straight up (y down).
glm::vec2 Direction(float angle) { return {std::sin(angle), -std::cos(angle)}; }

}  // namespace

void UiFill::ClipHorizontal(const Vertex2D* in, int count, float x0, float x1, float amount, bool fromEnd,
                            std::vector<Vertex2D>& out) {
    ClipAxis(in, count, 0, x0, x1, amount, fromEnd, out);
}

void UiFill::ClipVertical(const Vertex2D* in, int count, float y0, float y1, float amount, bool fromEnd,
                          std::vector<Vertex2D>& out) {
    // "From the start" is the bottom edge, where a filling gauge rises from;
    // canvas y grows downwards, so that is the high end.
    ClipAxis(in, count, 1, y0, y1, amount, !fromEnd, out);
}

void UiFill::ClipRadial(const Vertex2D* in, int count, glm::vec2 center, float amount, bool clockwise,
                        std::vector<Vertex2D>& out) {
    if (amount <= 0.0f) return;
    if (amount >= 1.0f) return CopyTriangles(in, count, out);
    // The sweep is cut into wedges of at most a quarter turn, each the
    // intersection of two half-planes through the centre, so every piece is
    // convex and clipping stays exact.
    float start = 0.0f, end = amount * kTwoPi;
    if (!clockwise) {
        start = kTwoPi - end;
        end = kTwoPi;
    }
    for (float a0 = start; a0 < end - 1e-6f; a0 += kQuarterTurn) {
        const float a1 = std::min(end, a0 + kQuarterTurn);
        const glm::vec2 d0 = Direction(a0), d1 = Direction(a1);
        HalfPlane planes[2];
        planes[0].normal = glm::vec2(-d0.y, d0.x);  // clockwise of the first edge
        planes[1].normal = glm::vec2(d1.y, -d1.x);  // anticlockwise of the second
        planes[0].offset = glm::dot(planes[0].normal, center);
        planes[1].offset = glm::dot(planes[1].normal, center);
        ClipTriangles(in, count, planes, 2, out);
    }
}

float UiFill::Area(const Vertex2D* in, int count) {
    float sum = 0.0f;
    for (int t = 0; t + 2 < count; t += 3) {
        const glm::vec2 a = in[t + 1].position - in[t].position;
        const glm::vec2 b = in[t + 2].position - in[t].position;
        sum += std::fabs(a.x * b.y - a.y * b.x) * 0.5f;
    }
    return sum;
}

}  // namespace gb
