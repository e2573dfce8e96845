#pragma once
// The base of the game's data objects (heroes, equipment, goods, books, pets ...): what every one of them shows.
#include <string>

namespace nf::model {

class GameObject {
public:
    virtual ~GameObject() = default;

    const std::string& GetName() const { return name; }
    int GetId() const { return id; }
    int GetType() const { return type; }
    const std::string& GetTextrue() const { return textrueName; }
    int GetQuality() const { return quality; }
    const std::string& GetDescribe() const { return describe1; }
    int GetPrice() const { return price; }

    /// Clears the eight shown fields.
    virtual void dispose() {
        name.clear();
        id = type = quality = price = 0;
        textrueName.clear();
        describe1.clear();
        describe2.clear();
    }

    std::string name;
    int id = 0;  // template id: the row of the object's static table
    int type = 0;
    int quality = 0;
    std::string textrueName;  // image path
    std::string describe1, describe2;
    int price = 0;
};

}  // namespace nf::model
