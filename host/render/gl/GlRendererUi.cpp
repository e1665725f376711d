// GlRenderer's UI pass: the frame's UI draw list over the finished 3D image, at the window's full
// resolution, one draw per batch.

#include "host/render/Texture.h"
#include "host/render/gl/GlProgram.h"
#include "host/render/gl/GlProgramSet.h"
#include "host/render/gl/GlRenderer.h"
#include "host/render/gl/GlTextureCache.h"

#include <epoxy/gl.h>

#include <cstddef>

namespace host
{

// Records the UI vertex layout once in a vertex array object, so DrawUi only has to bind it and
// refill the two buffers. Needs a current GL context and must run before DrawUi.
void GlRenderer::InitUi()
{
    glGenVertexArrays(1, &m_uiVao);
    glGenBuffers(1, &m_uiVertices);
    glGenBuffers(1, &m_uiIndices);
    glBindVertexArray(m_uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, m_uiVertices);
    // The element buffer binding is stored in the bound vertex array, so this has to come after
    // glBindVertexArray above.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_uiIndices);
    const GLsizei stride = sizeof(UiVertex);
    auto attribute = [&](GLuint location, GLint components, std::size_t offset)
    {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offset));
    };
    // Locations, component counts and order match the layout qualifiers in kUiVertex; change both
    // together.
    attribute(0, 2, offsetof(UiVertex, position));
    attribute(1, 2, offsetof(UiVertex, uv));
    attribute(2, 4, offsetof(UiVertex, color));
    attribute(3, 2, offsetof(UiVertex, local));
    glBindVertexArray(0);
}

void GlRenderer::DrawUi(const UiDrawList& list, Vector2 screenSize)
{
    // An empty list or an absent program returns before any GL state is touched.
    const gl::GlProgram* ui = list.Batches().empty() ? nullptr : m_programs->Ui();
    if (ui == nullptr)
        return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, static_cast<GLsizei>(screenSize.x), static_cast<GLsizei>(screenSize.y));
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha uses GL_ONE as its source factor so coverage adds up: 0.5 over 0.5 gives 0.5 + 0.5 *
    // 0.5 = 0.75, where GL_SRC_ALPHA would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    ui->Use();
    glUniform2f(ui->Location("uScreen"), screenSize.x, screenSize.y);
    glUniform1i(ui->Location("uTexture"), 0);
    const int shine = ui->Location("uShine");
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(m_uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, m_uiVertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.Vertices().size() * sizeof(UiVertex)),
                 list.Vertices().data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_uiIndices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(list.Indices().size() * sizeof(std::uint32_t)),
                 list.Indices().data(), GL_STREAM_DRAW);
    for (const UiBatch& batch : list.Batches())
    {
        glBindTexture(GL_TEXTURE_2D, m_textures->Prepare(batch.texture, m_frame));
        glUniform2f(shine, batch.effect.shineWidth, batch.effect.shinePosition);
        // firstIndex counts indices but GL wants a byte offset into the bound element buffer:
        // index 6 becomes 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<std::size_t>(batch.firstIndex) *
                                                     sizeof(std::uint32_t)));
    }
    glBindVertexArray(0);
    // Depth writes come back because the mask also gates depth clears. The depth test and face
    // culling stay off, so a pass that needs them must enable them itself.
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

} // namespace host
