/*
 * Compiles a vertex and a fragment stage, links them into a program and owns the result. A failure
 * at any of these steps frees what was created so far and throws a RenderError carrying the
 * driver's log. After that, the Set overloads upload matrices through Uniform, which remembers
 * each location by name.
 */
#include "render/gl/shader_program.h"

#include <glm/gtc/type_ptr.hpp>
#include <utility>
#include <vector>

#include "render/gl/render_error.h"

namespace redline::render {
namespace {

std::string InfoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  if (isProgram)
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  else
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // At least one zero byte, so a log of length 0 comes out as an empty string.
  std::vector<char> log(std::size_t(std::max(length, 1)), '\0');
  if (isProgram)
    glGetProgramInfoLog(object, length, nullptr, log.data());
  else
    glGetShaderInfoLog(object, length, nullptr, log.data());
  return std::string(log.data());
}

GLuint CompileStage(std::string_view program, GLenum stage, std::string_view source) {
  GLuint shader = glCreateShader(stage);
  const char* text = source.data();
  // The length is passed because a string_view need not end in a zero byte.
  const GLint length = GLint(source.size());
  glShaderSource(shader, 1, &text, &length);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    // The log must be read before the shader is deleted, as it goes with it.
    std::string log = InfoLog(shader, false);
    glDeleteShader(shader);
    throw RenderError("shader program \"" + std::string(program) + "\": the " +
                      (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " stage does not compile: " + log);
  }
  return shader;
}

}  // namespace

ShaderProgram::ShaderProgram(std::string_view name, std::string_view vertexSource,
                             std::string_view fragmentSource)
    : name_(name) {
  GLuint vertex = CompileStage(name, GL_VERTEX_SHADER, vertexSource);
  GLuint fragment = 0;
  try {
    fragment = CompileStage(name, GL_FRAGMENT_SHADER, fragmentSource);
  } catch (...) {
    // The vertex stage is a bare id with no owner yet, so it would leak if the fragment stage
    // fails.
    glDeleteShader(vertex);
    throw;
  }
  id_ = glCreateProgram();
  glAttachShader(id_, vertex);
  glAttachShader(id_, fragment);
  glLinkProgram(id_);
  // Attached shaders are only marked for deletion here; GL frees them together with the program.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    std::string log = InfoLog(id_, true);
    // A constructor that throws never gets its destructor run, so the program is deleted by hand.
    glDeleteProgram(id_);
    id_ = 0;
    throw RenderError("shader program \"" + name_ + "\" does not link: " + log);
  }
}

ShaderProgram::~ShaderProgram() {
  if (id_ != 0) glDeleteProgram(id_);
}

ShaderProgram::ShaderProgram(ShaderProgram&& other) noexcept
    : id_(std::exchange(other.id_, 0)), name_(std::move(other.name_)), uniforms_(std::move(other.uniforms_)) {}

ShaderProgram& ShaderProgram::operator=(ShaderProgram&& other) noexcept {
  if (this != &other) {
    if (id_ != 0) glDeleteProgram(id_);
    // The cached locations belong to this program id, so both move together.
    id_ = std::exchange(other.id_, 0);
    name_ = std::move(other.name_);
    uniforms_ = std::move(other.uniforms_);
  }
  return *this;
}

GLint ShaderProgram::Uniform(const char* name) const {
  auto found = uniforms_.find(name);
  if (found != uniforms_.end()) return found->second;
  // A name the program does not use gives -1, which is cached as well; glUniform calls silently
  // ignore that location.
  GLint location = glGetUniformLocation(id_, name);
  uniforms_.emplace(name, location);
  return location;
}

// Acts on the program in use, so this one must be current when Set is called. GL_FALSE means no
// transposing: glm stores columns first, as GL expects.
void ShaderProgram::Set(const char* name, const glm::mat4& value) const {
  glUniformMatrix4fv(Uniform(name), 1, GL_FALSE, glm::value_ptr(value));
}

void ShaderProgram::Set(const char* name, const glm::mat3& value) const {
  glUniformMatrix3fv(Uniform(name), 1, GL_FALSE, glm::value_ptr(value));
}

}  // namespace redline::render
