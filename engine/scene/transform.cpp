/*
 * Works out world-space values by walking the owner's parent chain on each call. Nothing is
 * cached, so moving an ancestor shows at the next read, and a read costs one step per level. The
 * world setters convert back through the parent and store only local fields.
 */
#include "engine/scene/transform.h"

#include <glm/gtx/euler_angles.hpp>
#include <stdexcept>

#include "engine/scene/game_object.h"

namespace redline {

Transform* Transform::parent() const {
  GameObject* parentObject = owner_->parent();
  return parentObject ? &parentObject->transform() : nullptr;
}

int Transform::childCount() const {
  return int(owner_->children().size());
}

Transform& Transform::GetChild(int index) const {
  const auto& children = owner_->children();
  if (index < 0 || index >= int(children.size()))
    throw std::out_of_range("child " + std::to_string(index) + " of \"" + owner_->name() +
                            "\" does not exist (" + std::to_string(children.size()) + " children)");
  return children[std::size_t(index)]->transform();
}

Ref<Transform> Transform::ref() const {
  // Shares ownership with the object, so the reference expires with it.
  auto owner = owner_->shared_from_this();
  // Taken before the next line moves `owner` away and leaves it empty.
  Transform* self = &owner->transform();
  return Ref<Transform>(std::shared_ptr<Transform>(std::move(owner), self));
}

// Scale acts first, then rotation, then translation. With scale 2, a quarter turn about Z and
// position (5,0,0), the point (1,0,0) goes to (2,0,0), (0,2,0), then (5,2,0).
glm::mat4 Transform::LocalMatrix() const {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition);
  m *= glm::mat4_cast(localRotation);
  return glm::scale(m, localScale);
}

glm::mat4 Transform::LocalToWorldMatrix() const {
  const Transform* p = parent();
  return p ? p->LocalToWorldMatrix() * LocalMatrix() : LocalMatrix();
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
  return Vector3(LocalToWorldMatrix() * glm::vec4(local, 1.0f));
}

Vector3 Transform::position() const {
  const Transform* p = parent();
  return p ? p->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(const Vector3& world) {
  const Transform* p = parent();
  localPosition = p ? Vector3(glm::inverse(p->LocalToWorldMatrix()) * glm::vec4(world, 1.0f)) : world;
}

Quaternion Transform::rotation() const {
  const Transform* p = parent();
  return p ? p->rotation() * localRotation : localRotation;
}

void Transform::SetRotation(const Quaternion& world) {
  const Transform* p = parent();
  // World is parent times local, so the parent's inverse goes on the left; normalizing stops
  // rounding errors from building up.
  localRotation = p ? glm::normalize(glm::inverse(p->rotation()) * world) : world;
}

// Multiplies per axis and ignores rotation, so under a rotated, unevenly scaled parent it only
// approximates the real stretch.
Vector3 Transform::lossyScale() const {
  const Transform* p = parent();
  return p ? p->lossyScale() * localScale : localScale;
}

Vector3 Transform::localEulerAngles() const {
  return QuaternionToEuler(localRotation);
}
void Transform::SetLocalEulerAngles(const Vector3& degrees) {
  localRotation = EulerToQuaternion(degrees);
}
void Transform::Rotate(const Vector3& degrees) {
  localRotation = glm::normalize(localRotation * EulerToQuaternion(degrees));
}

Quaternion EulerToQuaternion(const Vector3& degrees) {
  const Vector3 r = glm::radians(degrees);
  // Z first, then X, then Y: q = qy * qx * qz.
  return glm::angleAxis(r.y, Vector3(0, 1, 0)) * glm::angleAxis(r.x, Vector3(1, 0, 0)) *
         glm::angleAxis(r.z, Vector3(0, 0, 1));
}

Vector3 QuaternionToEuler(const Quaternion& rotation) {
  float y = 0, x = 0, z = 0;
  glm::extractEulerAngleYXZ(glm::mat4_cast(rotation), y, x, z);
  // Maps degrees into [0, 360): fmod keeps the sign, so -90 becomes 270. Values within rounding of
  // a full turn become 0, so a tiny negative angle doesn't read as almost 360.
  auto wrap = [](float deg) {
    float w = std::fmod(deg, 360.0f);
    if (w < 0) w += 360.0f;
    return w >= 359.9999f ? 0.0f : w;
  };
  return {wrap(glm::degrees(x)), wrap(glm::degrees(y)), wrap(glm::degrees(z))};
}

}  // namespace redline
