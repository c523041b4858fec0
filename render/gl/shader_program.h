#pragma once
// A linked GLSL 330 core program. Compile errors throw RenderError with the
// program's name, the stage and the driver's log.
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/math.h"
#include "render/gl/gl.h"

namespace redline::render {

class ShaderProgram {
 public:
  ShaderProgram() = default;
  ShaderProgram(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource);
  ~ShaderProgram();
  ShaderProgram(ShaderProgram&& other) noexcept;
  ShaderProgram& operator=(ShaderProgram&& other) noexcept;
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  GLuint id() const { return id_; }
  void Use() const { glUseProgram(id_); }
  // The uniform's location (cached; -1 when the program has no such uniform).
  GLint Uniform(const char* name) const;

  void Set(const char* name, int value) const { glUniform1i(Uniform(name), value); }
  void Set(const char* name, float value) const { glUniform1f(Uniform(name), value); }
  void Set(const char* name, Vector2 value) const { glUniform2f(Uniform(name), value.x, value.y); }
  void Set(const char* name, Vector3 value) const { glUniform3f(Uniform(name), value.x, value.y, value.z); }
  void Set(const char* name, Vector4 value) const {
    glUniform4f(Uniform(name), value.x, value.y, value.z, value.w);
  }
  void Set(const char* name, const glm::mat4& value) const;
  void Set(const char* name, const glm::mat3& value) const;

 private:
  GLuint id_ = 0;
  std::string name_;
  mutable std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace redline::render
