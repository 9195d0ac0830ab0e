#pragma once
#include "framework/persistence/FullTypeName.h"
#include "framework/persistence/IModelData.h"

#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace NoxUtils {

// An app-wide registry of data models by key. A key left empty is the model type's full name
// ("Game.ShopModel"). Models are held shared: a caller may keep one after it was removed.
// Main thread only.
class ModelDataManager {
public:
    using Models = std::map<std::string, std::shared_ptr<IModelData>>;
    static Models& uiModels();

    // Registers `model`, or a new T when none is given; a key that is taken is warned about and
    // keeps its model.
    template <class T>
    static void AddModel(const std::string& key = "", std::shared_ptr<T> model = nullptr) {
        static_assert(std::is_base_of_v<IModelData, T>);
        std::string k = KeyFor<T>(key);
        if (uiModels().count(k)) {
            WarnTaken(k);
            return;
        }
        uiModels()[k] = model ? std::move(model) : std::make_shared<T>();
    }
    // The model under the key; when there is none, a new T is registered (and logged) and given.
    // A key that holds a model of another type gives none, with a logged error.
    template <class T>
    static std::shared_ptr<T> GetModel(const std::string& key = "") {
        std::string k = KeyFor<T>(key);
        auto it = uiModels().find(k);
        if (it == uiModels().end()) {
            AddModel<T>(k);
            LogAutoAdded(k);
            return std::static_pointer_cast<T>(uiModels()[k]);
        }
        auto model = std::dynamic_pointer_cast<T>(it->second);
        if (!model) LogWrongType(k);
        return model;
    }
    template <class T>
    static void DeleteModel(const std::string& key = "") {
        uiModels().erase(KeyFor<T>(key));
    }
    static void DeleteModel(const std::string& key) { uiModels().erase(key); }
    // Removes every model that is a T, logging each key.
    template <class T>
    static void DeleteAllModel() {
        for (auto it = uiModels().begin(); it != uiModels().end();)
            if (dynamic_cast<T*>(it->second.get())) {
                LogRemoved(it->first);
                it = uiModels().erase(it);
            } else {
                ++it;
            }
    }
    static void DeleteAllModel() { uiModels().clear(); }

private:
    template <class T>
    static std::string KeyFor(const std::string& key) {
        return key.empty() ? FullTypeName<T>() : key;
    }
    static void WarnTaken(const std::string& key);
    static void LogAutoAdded(const std::string& key);
    static void LogWrongType(const std::string& key);
    static void LogRemoved(const std::string& key);
};

} // namespace NoxUtils
