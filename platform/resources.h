#pragma once

#include <filesystem>
#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/mesh_data.h"

namespace calcora {

class World;
class GameObject;

// Surface look of a mesh. Shared between the renderers that load it; copy it to change one.
struct Material {
    std::string name;
    glm::vec4 color{1.0f};
    glm::vec4 emission{0.0f};
    // The light a face turned up keeps however dark the scene gets, as a painted board under the
    // last of the dusk: what is drawn on it stays readable while the scene darkens round it.
    float leastLight = 0.0f;
};

// A 2D picture for the UI; the backend draws it by name (or as a plain coloured shape).
struct Sprite {
    std::string name;
    glm::vec4 tint{1.0f};
    glm::vec2 size{64.0f, 64.0f};
};

// Builds a new object tree under the parent (nullptr: the scene root) and returns its root.
using Template = std::function<GameObject*(World& world, GameObject* parent)>;

// Content by resource path (a template under "Prefab/...", a material under "Materials/...", a
// text asset by its file name).
// Templates, materials, meshes and sprites are registered by the scene code; text assets are read
// from the assets folder (path, path.txt or path.json) unless registered in memory.
// A few plain meshes come with the engine, each about its origin: "Cube" (1 x 1 x 1, bevelled),
// "Box" (1 x 1 x 1, sharp), "Slab" (1 x 0.1 x 1) and "Sphere" (diameter 1).
class Resources {
  public:
    explicit Resources(World& world);

    void SetAssetsDir(std::filesystem::path dir) { assetsDir_ = std::move(dir); }
    const std::filesystem::path& assetsDir() const { return assetsDir_; }

    void RegisterTemplate(std::string path, Template build);
    bool HasTemplate(std::string_view path) const;
    // Builds the template inside a build scope; nullptr (logged) for an unknown path.
    GameObject* Instantiate(std::string_view path, GameObject* parent = nullptr);

    void RegisterMaterial(std::string path, Material material);
    std::shared_ptr<Material> LoadMaterial(std::string_view path) const;

    // A mesh for MeshRenderer::mesh, made by `build` when it is first loaded: a World that is
    // never drawn never makes its meshes. Registering a name again replaces it.
    void RegisterMesh(std::string name, std::function<MeshData()> build);
    // A reference, so the renderer's lookup each draw costs no reference count.
    const std::shared_ptr<const MeshData>& LoadMesh(std::string_view name) const;

    void RegisterSprite(std::string path, Sprite sprite);
    std::shared_ptr<Sprite> LoadSprite(std::string_view path) const;

    void RegisterText(std::string path, std::string text);
    std::optional<std::string> LoadText(std::string_view path) const;

  private:
    World& world_;
    std::filesystem::path assetsDir_;
    std::map<std::string, Template, std::less<>> templates_;
    std::map<std::string, std::shared_ptr<Material>, std::less<>> materials_;
    struct MeshEntry {
        std::function<MeshData()> build;
        mutable std::shared_ptr<const MeshData> made;
    };
    std::map<std::string, MeshEntry, std::less<>> meshes_;
    std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites_;
    std::map<std::string, std::string, std::less<>> texts_;
};

}  // namespace calcora
