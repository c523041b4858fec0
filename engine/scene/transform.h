#pragma once
// Position, rotation and scale of a scene object relative to its parent.
// World values are derived through the parent chain on request.
#include "engine/core/math.h"
#include "engine/scene/ref.h"

namespace redline {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}

  GameObject& gameObject() const { return *owner_; }
  Transform* parent() const;
  int childCount() const;
  Transform& GetChild(int index) const;  // throws std::out_of_range naming the object
  Ref<Transform> ref() const;

  Vector3 localPosition{0.0f};
  Quaternion localRotation{1.0f, 0.0f, 0.0f, 0.0f};
  Vector3 localScale{1.0f};

  Vector3 position() const;
  void SetPosition(const Vector3& world);
  Quaternion rotation() const;
  void SetRotation(const Quaternion& world);
  Vector3 lossyScale() const;

  // Euler angles in degrees, applied Z, then X, then Y (the usual game-engine order).
  Vector3 localEulerAngles() const;
  void SetLocalEulerAngles(const Vector3& degrees);
  void Rotate(const Vector3& degrees);  // about the local axes

  glm::mat4 LocalMatrix() const;
  glm::mat4 LocalToWorldMatrix() const;
  Vector3 TransformPoint(const Vector3& local) const;

 private:
  friend class GameObject;
  GameObject* owner_;
};

Quaternion EulerToQuaternion(const Vector3& degrees);
Vector3 QuaternionToEuler(const Quaternion& rotation);

}  // namespace redline
