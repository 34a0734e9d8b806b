// One frame's triangles as the renderer hands them to the window, for tests
// that compare what two drawers draw. Loads a test's own sprites into the
// library for its life.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/Renderer.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/window/VideoBackendHeadless.h"
#include "platform/window/WindowViewport.h"

namespace gb::testing_support {

struct FrameCapture {
    VideoBackendHeadless video;
    WindowViewport mapping;
    Renderer renderer;

    explicit FrameCapture(const char* spritesJson) {
        SpriteLibrary::Get().Clear();
        EXPECT_TRUE(SpriteLibrary::Get().LoadText(spritesJson, "test sprites"));
        renderer.SetVideo(&video);
        mapping.SetWindowSize(video.OutputSize());
    }
    ~FrameCapture() { SpriteLibrary::Get().Clear(); }
    FrameCapture(const FrameCapture&) = delete;
    FrameCapture& operator=(const FrameCapture&) = delete;

    /// What `submit(renderer)` draws, in window pixels.
    template <class Submit>
    std::vector<Vertex2D> Frame(Submit submit) {
        renderer.Begin();
        submit(renderer);
        renderer.Draw(video, mapping, Color::Black());
        return video.frameVertices();
    }

    static void ExpectSame(const std::vector<Vertex2D>& got, const std::vector<Vertex2D>& want,
                           const std::string& what) {
        ASSERT_EQ(got.size(), want.size()) << what;
        for (size_t i = 0; i < got.size(); ++i) {
            ASSERT_EQ(got[i].position, want[i].position) << what << ", vertex " << i;
            ASSERT_TRUE(got[i].color == want[i].color) << what << ", vertex " << i;
        }
    }
};

}  // namespace gb::testing_support
