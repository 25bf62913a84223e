/*
 * Builds every named model once, in the constructor, from primitives whose material number picks a
 * paint in the model's own palette. Find then hands out pointers into _models, which nothing else
 * here changes. Pose is independent of the stored models: it takes a list of parts, turns the
 * limbs it recognises by name in a copy, and returns that with a transform for the whole body.
 * Part names are therefore the link between building and posing.
 */
#include "app/renderer/ModelLibrary.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

using engine::MeshPart;
using engine::Primitive;

namespace {

// Scale acts along the part's own axes before the rotation, so a turned part gives its length in
// the unturned axis. Angles are in degrees; callers here turn a part about one axis at most, so
// the order of the three angles does not matter to them.
MeshPart Part(std::string name, Primitive primitive, glm::vec3 position, glm::vec3 scale, int material,
              glm::vec3 eulerDegrees = glm::vec3(0.f)) {
    MeshPart p;
    p.name = std::move(name);
    p.primitive = primitive;
    p.position = position;
    p.rotation = glm::quat(glm::radians(eulerDegrees));
    p.scale = scale;
    p.material = material;
    return p;
}

Model::Paint Paint(float r, float g, float b, float a = 1.f, glm::vec3 emission = glm::vec3(0.f)) {
    return {{r, g, b, a}, emission};
}

// Palette slots of every walking figure.
enum Slot { Cloth = 0, Skin = 1, Legs = 2, Metal = 3, Accent = 4 };

// A figure standing on its origin, facing +z, 1.8 units tall at scale 1.
void AddFigure(Model& m, float s) {
    // Position and size are both multiplied by s, which keeps the pieces joined at any scale. At
    // scale 1 the legs are centred at 0.35 and 0.7 tall, so they reach from the ground to 0.7, and
    // the head ends at 1.62 + 0.19 = 1.81. Pose looks for these leg and arm names, so a renamed
    // limb would stay still.
    auto& p = m.parts;
    p.push_back(Part("LegLeft", Primitive::Box, glm::vec3(-0.15f, 0.35f, 0.f) * s, glm::vec3(0.22f, 0.7f, 0.25f) * s, Legs));
    p.push_back(Part("LegRight", Primitive::Box, glm::vec3(0.15f, 0.35f, 0.f) * s, glm::vec3(0.22f, 0.7f, 0.25f) * s, Legs));
    p.push_back(Part("Body", Primitive::Capsule, glm::vec3(0.f, 1.05f, 0.f) * s, glm::vec3(0.6f, 0.8f, 0.45f) * s, Cloth));
    p.push_back(Part("Head", Primitive::Sphere, glm::vec3(0.f, 1.62f, 0.f) * s, glm::vec3(0.38f) * s, Skin));
    p.push_back(Part("ArmLeft", Primitive::Box, glm::vec3(-0.42f, 1.1f, 0.f) * s, glm::vec3(0.15f, 0.6f, 0.15f) * s, Skin));
    p.push_back(Part("ArmRight", Primitive::Box, glm::vec3(0.42f, 1.1f, 0.f) * s, glm::vec3(0.15f, 0.6f, 0.15f) * s, Skin));
}

void AddWeapon(Model& m, float s) {
    // The blade lies along z at the right arm's x. Centred at 0.3 and 0.7 long, it reaches from
    // -0.05 to 0.65 before s is applied.
    m.parts.push_back(
        Part("Sword", Primitive::Box, glm::vec3(0.42f, 0.95f, 0.3f) * s, glm::vec3(0.06f, 0.06f, 0.7f) * s, Metal));
}

// A skirt of mail below an armoured figure's pieces, so it still reads as
// armoured once they are gone.
void AddMail(Model& m, float s) {
    // It spans y 0.58 to 0.86, covering the top of the legs (0.7) and the lower end of the body
    // (0.65), so no gap shows between them.
    m.parts.push_back(Part("Mail", Primitive::Cylinder, glm::vec3(0.f, 0.72f, 0.f) * s, glm::vec3(0.64f, 0.28f, 0.5f) * s, Metal));
}

// Pieces worn by the shielded and armoured enemies, each its own object so
// that it can fall off: origin at the piece's centre, as worn by a figure
// of scale 1 facing +z.
Model Piece(std::string name, Primitive primitive, glm::vec3 scale, Model::Paint paint, glm::vec3 eulerDegrees = glm::vec3(0.f)) {
    // The one paint is why the part's material is 0. The shadow is off because shadows are added
    // per renderer: a worn piece would otherwise darken the ground a second time under its wearer.
    Model m;
    m.palette = {paint};
    m.parts.push_back(Part(std::move(name), primitive, glm::vec3(0.f), scale, 0, eulerDegrees));
    m.castsShadow = false;
    return m;
}

Model Enemy(int kind) {
    // Each palette lists its five paints in the order of Slot, since the parts index it by those
    // names. Figures that are not people reuse the slots for whatever they need, such as Skin for
    // a jaw. A kind outside 0 to 5 gives a model with no parts and no palette.
    Model m;
    switch (kind) {
        case 0:  // the plain walker: red tunic, a short blade
            m.palette = {Paint(0.8f, 0.2f, 0.18f), Paint(0.93f, 0.76f, 0.6f), Paint(0.35f, 0.25f, 0.18f),
                         Paint(0.75f, 0.77f, 0.8f), Paint(0.9f, 0.8f, 0.2f)};
            AddFigure(m, 1.f);
            AddWeapon(m, 1.f);
            break;
        case 1:  // blue, with a club; its shield is a separate piece ("Shield", "Shield.Boss") held in front
            m.palette = {Paint(0.2f, 0.4f, 0.85f), Paint(0.93f, 0.76f, 0.6f), Paint(0.25f, 0.25f, 0.3f),
                         Paint(0.7f, 0.72f, 0.75f), Paint(0.55f, 0.35f, 0.15f)};
            AddFigure(m, 1.f);
            // The club is 0.7 long along y; turning it 70 degrees about x tips its upper end
            // towards +z, so it points forward and a little up.
            m.parts.push_back(Part("Club", Primitive::Cylinder, {0.45f, 0.95f, 0.3f}, {0.12f, 0.7f, 0.12f}, Accent,
                                   {70.f, 0.f, 0.f}));
            m.parts.push_back(Part("Hood", Primitive::Cone, {0.f, 1.86f, 0.f}, {0.36f, 0.3f, 0.36f}, Cloth));
            break;
        case 2:  // green, in mail; helmet, breastplate and pads are pieces ("Armor.*") worn over it
            m.palette = {Paint(0.3f, 0.55f, 0.3f), Paint(0.93f, 0.76f, 0.6f), Paint(0.3f, 0.3f, 0.3f),
                         Paint(0.62f, 0.65f, 0.7f), Paint(0.8f, 0.7f, 0.2f)};
            AddFigure(m, 1.f);
            AddMail(m, 1.f);
            AddWeapon(m, 1.f);
            break;
        case 3: {  // large, purple, in mail, with horns; its armour pieces are worn at 1.45 times the size
            // Used for the horns as well as the shared helpers, so that they stay on the head:
            // their centres rise from 1.95 to about 2.83 while the top of the head rises from 1.81
            // to about 2.62.
            const float s = 1.45f;
            m.palette = {Paint(0.35f, 0.2f, 0.45f), Paint(0.8f, 0.62f, 0.5f), Paint(0.2f, 0.2f, 0.22f),
                         Paint(0.35f, 0.37f, 0.42f), Paint(0.92f, 0.88f, 0.75f)};
            AddFigure(m, s);
            AddMail(m, s);
            AddWeapon(m, s);
            // A positive turn about z leans the upper end towards -x, so the left horn leans
            // outward; the right one mirrors both the position and the angle.
            m.parts.push_back(Part("HornLeft", Primitive::Cone, glm::vec3(-0.2f, 1.95f, 0.f) * s,
                                   glm::vec3(0.1f, 0.3f, 0.1f) * s, Accent, {0.f, 0.f, 25.f}));
            m.parts.push_back(Part("HornRight", Primitive::Cone, glm::vec3(0.2f, 1.95f, 0.f) * s,
                                   glm::vec3(0.1f, 0.3f, 0.1f) * s, Accent, {0.f, 0.f, -25.f}));
            break;
        }
        case 4:  // a dinosaur: long body, jaw, tail
            m.palette = {Paint(0.35f, 0.7f, 0.25f), Paint(0.9f, 0.85f, 0.55f), Paint(0.25f, 0.5f, 0.2f),
                         Paint(0.95f, 0.95f, 0.9f), Paint(0.9f, 0.3f, 0.2f)};
            m.parts.push_back(Part("LegLeft", Primitive::Box, {-0.25f, 0.3f, -0.1f}, {0.25f, 0.6f, 0.35f}, Legs));
            m.parts.push_back(Part("LegRight", Primitive::Box, {0.25f, 0.3f, -0.1f}, {0.25f, 0.6f, 0.35f}, Legs));
            // The capsule's long axis is y, so 80 degrees about x lays the 1.5 long body along z
            // with its front end slightly raised.
            m.parts.push_back(Part("Body", Primitive::Capsule, {0.f, 0.9f, 0.f}, {0.75f, 1.5f, 0.75f}, Cloth, {80.f, 0.f, 0.f}));
            m.parts.push_back(Part("Head", Primitive::Box, {0.f, 1.35f, 0.85f}, {0.45f, 0.4f, 0.6f}, Cloth));
            m.parts.push_back(Part("Jaw", Primitive::Box, {0.f, 1.12f, 0.85f}, {0.4f, 0.12f, 0.55f}, Skin));
            m.parts.push_back(Part("EyeLeft", Primitive::Sphere, {-0.2f, 1.45f, 1.f}, glm::vec3(0.1f), Accent));
            m.parts.push_back(Part("EyeRight", Primitive::Sphere, {0.2f, 1.45f, 1.f}, glm::vec3(0.1f), Accent));
            // Turned past the horizontal the other way, so the part's +y end points backward and
            // slightly down.
            m.parts.push_back(Part("Tail", Primitive::Cone, {0.f, 0.8f, -1.05f}, {0.4f, 0.9f, 0.4f}, Cloth, {-100.f, 0.f, 0.f}));
            m.parts.push_back(Part("ArmLeft", Primitive::Box, {-0.3f, 1.0f, 0.45f}, {0.1f, 0.3f, 0.1f}, Legs));
            m.parts.push_back(Part("ArmRight", Primitive::Box, {0.3f, 1.0f, 0.45f}, {0.1f, 0.3f, 0.1f}, Legs));
            break;
        case 5:  // fat: a round belly on short legs
            m.palette = {Paint(0.85f, 0.55f, 0.15f), Paint(0.93f, 0.76f, 0.6f), Paint(0.4f, 0.3f, 0.25f),
                         Paint(0.6f, 0.6f, 0.6f), Paint(0.6f, 0.2f, 0.5f)};
            // The legs end at 0.5 and the belly starts at 0.95 - 0.55 = 0.4, so they overlap and
            // no gap opens. Limb names are the same as a walking figure's, which lets Pose move
            // them too.
            m.parts.push_back(Part("LegLeft", Primitive::Box, {-0.25f, 0.25f, 0.f}, {0.28f, 0.5f, 0.3f}, Legs));
            m.parts.push_back(Part("LegRight", Primitive::Box, {0.25f, 0.25f, 0.f}, {0.28f, 0.5f, 0.3f}, Legs));
            m.parts.push_back(Part("Body", Primitive::Sphere, {0.f, 0.95f, 0.f}, {1.25f, 1.1f, 1.1f}, Cloth));
            m.parts.push_back(Part("Belt", Primitive::Cylinder, {0.f, 0.8f, 0.f}, {1.2f, 0.12f, 1.05f}, Accent));
            m.parts.push_back(Part("Head", Primitive::Sphere, {0.f, 1.65f, 0.f}, glm::vec3(0.42f), Skin));
            m.parts.push_back(Part("ArmLeft", Primitive::Box, {-0.68f, 1.05f, 0.f}, {0.18f, 0.55f, 0.18f}, Skin));
            m.parts.push_back(Part("ArmRight", Primitive::Box, {0.68f, 1.05f, 0.f}, {0.18f, 0.55f, 0.18f}, Skin));
            break;
    }
    return m;
}

Model Balista() {
    Model m;
    // The material numbers below index this palette directly and have nothing to do with Slot.
    m.palette = {Paint(0.45f, 0.3f, 0.16f), Paint(0.6f, 0.42f, 0.22f), Paint(0.55f, 0.57f, 0.6f),
                 Paint(0.95f, 0.92f, 0.8f)};
    auto& p = m.parts;
    p.push_back(Part("Base", Primitive::Cylinder, {0.f, 0.15f, 0.f}, {1.1f, 0.3f, 1.1f}, 0));
    p.push_back(Part("Post", Primitive::Cylinder, {0.f, 0.5f, 0.f}, {0.3f, 0.5f, 0.3f}, 2));
    p.push_back(Part("Stock", Primitive::Box, {0.f, 0.85f, 0.1f}, {0.3f, 0.25f, 1.7f}, 1));
    // The two bow arms sweep back towards the string: half of 0.95 times sin 18 degrees puts each
    // outer tip about 0.15 behind its centre, near z 0.67, with the string at 0.62. The angles
    // must stay opposite in sign for the bow to be symmetric.
    p.push_back(Part("BowLeft", Primitive::Box, {-0.5f, 0.9f, 0.82f}, {0.95f, 0.12f, 0.12f}, 0, {0.f, -18.f, 0.f}));
    p.push_back(Part("BowRight", Primitive::Box, {0.5f, 0.9f, 0.82f}, {0.95f, 0.12f, 0.12f}, 0, {0.f, 18.f, 0.f}));
    p.push_back(Part("String", Primitive::Box, {0.f, 0.9f, 0.62f}, {1.8f, 0.03f, 0.03f}, 3));
    // A quarter turn about z lays the cylinder's axis along x, like a wheel seen from the side.
    p.push_back(Part("Crank", Primitive::Cylinder, {0.f, 0.85f, -0.75f}, {0.45f, 0.1f, 0.45f}, 2, {0.f, 0.f, 90.f}));
    return m;
}

// The double ballista: two launchers a little narrower than the single one,
// the first where the single one stands and the second beside it on the
// right, joined by a beam; the second's parts carry the prefix "Second".
Model BalistaDouble() {
    // Derived from the single launcher, so a change to its parts or palette reaches both halves
    // here.
    const Model single = Balista();
    constexpr float narrow = 0.8f, apart = 1.6f;
    Model m;
    m.palette = single.palette;
    for (const char* prefix : {"", "Second"}) {
        const float x = *prefix ? apart : 0.f;
        for (MeshPart part : single.parts) {
            part.name = prefix + part.name;
            // Narrowing is done about the launcher's own middle and the shift comes after it.
            // BowRight at x 0.5 goes to 0.4 in the first launcher and to 0.4 + 1.6 = 2.0 in the
            // second.
            part.position.x = part.position.x * narrow + x;
            part.scale.x *= narrow;
            m.parts.push_back(part);
        }
    }
    // Centred at 0.8 and 1.6 long, the beam runs exactly from one launcher's middle to the
    // other's.
    m.parts.push_back(Part("Beam", Primitive::Box, {0.5f * apart, 0.5f, 0.f}, {apart, 0.18f, 0.3f}, 1));
    return m;
}

Model Arrow() {
    Model m;
    m.palette = {Paint(0.6f, 0.45f, 0.25f), Paint(0.7f, 0.72f, 0.78f), Paint(0.95f, 0.95f, 0.95f)};
    // The arrow points along +z with its origin at the middle of the shaft. The shaft ends at 0.55
    // and the head starts at 0.62 - 0.11 = 0.51, so the two overlap slightly.
    m.parts.push_back(Part("Shaft", Primitive::Cylinder, {0.f, 0.f, 0.f}, {0.05f, 1.1f, 0.05f}, 0, {90.f, 0.f, 0.f}));
    m.parts.push_back(Part("Head", Primitive::Cone, {0.f, 0.f, 0.62f}, {0.13f, 0.22f, 0.13f}, 1, {90.f, 0.f, 0.f}));
    m.parts.push_back(Part("FletchingA", Primitive::Box, {0.f, 0.f, -0.45f}, {0.02f, 0.16f, 0.22f}, 2));
    m.parts.push_back(Part("FletchingB", Primitive::Box, {0.f, 0.f, -0.45f}, {0.16f, 0.02f, 0.22f}, 2));
    m.castsShadow = false;
    return m;
}

}  // namespace

ModelLibrary::ModelLibrary() {
    const char* enemyNames[] = {"Enemy.Default", "Enemy.WithShield", "Enemy.Armored",
                                "Enemy.ArmoredLarge", "Enemy.Dino", "Enemy.Fat"};
    // The names are in the order of Enemy's kind numbers; a new kind needs a name at the same
    // place and a larger bound here.
    for (int kind = 0; kind < 6; ++kind) _models.push_back({enemyNames[kind], Enemy(kind)});
    // The same grey as the Metal paint of enemy kind 2, so the pieces match the mail beneath them.
    const Model::Paint armour = Paint(0.62f, 0.65f, 0.7f);
    _models.push_back({"Shield", Piece("Board", Primitive::Cylinder, {0.85f, 0.08f, 0.85f}, Paint(0.55f, 0.35f, 0.15f), {90.f, 0.f, 0.f})});
    _models.push_back({"Shield.Boss", Piece("Boss", Primitive::Sphere, {0.2f, 0.2f, 0.12f}, Paint(0.7f, 0.72f, 0.75f))});
    _models.push_back({"Armor.Helmet", Piece("Helmet", Primitive::Sphere, {0.44f, 0.34f, 0.44f}, armour)});
    _models.push_back({"Armor.Plate", Piece("Plate", Primitive::Box, {0.5f, 0.5f, 0.22f}, armour)});
    _models.push_back({"Armor.Pad", Piece("Pad", Primitive::Sphere, glm::vec3(0.26f), armour)});
    _models.push_back({"Balista", Balista()});
    _models.push_back({"Balista.Double", BalistaDouble()});
    _models.push_back({"Arrow", Arrow()});

    Model coin;
    coin.palette = {Paint(1.f, 0.8f, 0.15f, 1.f, {0.25f, 0.18f, 0.f}), Paint(0.85f, 0.6f, 0.1f)};
    // The face is thicker than the rim and the rim is wider than the face: the face stands out by
    // (0.08 - 0.05) / 2 = 0.015 on each side and the rim shows as a border 0.02 wide.
    coin.parts.push_back(Part("Face", Primitive::Cylinder, {0.f, 0.f, 0.f}, {0.5f, 0.08f, 0.5f}, 0, {90.f, 0.f, 0.f}));
    coin.parts.push_back(Part("Rim", Primitive::Cylinder, {0.f, 0.f, 0.f}, {0.54f, 0.05f, 0.54f}, 1, {90.f, 0.f, 0.f}));
    _models.push_back({"Coin", coin});

    Model chest;
    chest.palette = {Paint(0.55f, 0.33f, 0.15f), Paint(0.9f, 0.75f, 0.2f), Paint(0.5f, 0.3f, 0.12f)};
    chest.parts.push_back(Part("Base", Primitive::Box, {0.f, 0.3f, 0.f}, {1.f, 0.6f, 0.7f}, 0));
    // Slightly larger than the base in x and z, which puts its surfaces 0.01 outside the base's;
    // at equal sizes the two would flicker against each other.
    chest.parts.push_back(Part("Band", Primitive::Box, {0.f, 0.3f, 0.f}, {1.02f, 0.1f, 0.72f}, 1));
    // Its lower face is at 0.72 - 0.12 = 0.6, exactly the top of the base.
    chest.parts.push_back(Part("Lid", Primitive::Box, {0.f, 0.72f, 0.f}, {1.f, 0.24f, 0.7f}, 2));
    chest.parts.push_back(Part("Lock", Primitive::Box, {0.f, 0.6f, 0.37f}, {0.16f, 0.2f, 0.06f}, 1));
    _models.push_back({"Chest", chest});

    Model satelit;
    satelit.palette = {Paint(0.4f, 0.9f, 1.f, 1.f, {0.2f, 0.5f, 0.6f}), Paint(0.85f, 0.9f, 1.f)};
    satelit.parts.push_back(Part("Core", Primitive::Sphere, {0.f, 0.f, 0.f}, glm::vec3(0.5f), 0));
    satelit.parts.push_back(Part("Ring", Primitive::Cylinder, {0.f, 0.f, 0.f}, {0.85f, 0.04f, 0.85f}, 1, {20.f, 0.f, 0.f}));
    satelit.castsShadow = false;
    _models.push_back({"Satelit", satelit});

    Model wall;
    wall.palette = {Paint(0.62f, 0.6f, 0.56f), Paint(0.5f, 0.48f, 0.45f)};
    // A unit block about its middle, so an object's scale gives the wall's size directly and its
    // foot lies half a height below the origin.
    wall.parts.push_back(Part("Stone", Primitive::Box, {0.f, 0.f, 0.f}, {1.f, 1.f, 1.f}, 0));
    wall.parts.push_back(Part("Cap", Primitive::Box, {0.f, 0.5f, 0.f}, {1.04f, 0.08f, 1.1f}, 1));
    _models.push_back({"Wall", wall});

    Model arena;
    arena.palette = {Paint(0.82f, 0.74f, 0.55f), Paint(0.74f, 0.65f, 0.47f)};
    arena.parts.push_back(Part("Floor", Primitive::Plane, {0.f, 0.f, 0.f}, {1.f, 1.f, 1.f}, 0));
    // The disc rises 0.002 above the floor before the object's scale, enough to keep the two
    // surfaces apart.
    arena.parts.push_back(Part("Circle", Primitive::Cylinder, {0.f, 0.f, 0.f}, {0.3f, 0.004f, 0.3f}, 1));
    arena.castsShadow = false;
    _models.push_back({"Arena", arena});

    Model ice;
    // An alpha of 0.5 is what makes the zone see-through: the renderer sorts a part by its final
    // alpha as well as by its material.
    ice.palette = {Paint(0.55f, 0.85f, 1.f, 0.5f, {0.1f, 0.2f, 0.3f})};
    ice.parts.push_back(Part("Zone", Primitive::Cylinder, {0.f, 0.01f, 0.f}, {1.f, 0.02f, 1.f}, 0));
    ice.castsShadow = false;
    _models.push_back({"Zone.Ice", ice});

    // Copied once the ice zone is complete, so it shares its shape and lack of shadow; the palette
    // alone is replaced.
    Model fire = ice;
    fire.palette = {Paint(1.f, 0.45f, 0.1f, 0.5f, {0.5f, 0.2f, 0.f})};
    _models.push_back({"Zone.Fire", fire});
}

// Compares names exactly and in order, case included. The pointer leads into _models, so it must
// not outlive the library.
const Model* ModelLibrary::Find(std::string_view name) const {
    for (const Entry& e : _models)
        if (e.name == name) return &e.model;
    return nullptr;
}

std::vector<std::string> ModelLibrary::Names() const {
    std::vector<std::string> names;
    for (const Entry& e : _models) names.push_back(e.name);
    return names;
}

namespace {

// Looks for the words anywhere in the lowered name, so they must be given in lower case and may be
// stems: "celebrat" finds both "Celebrate" and "Celebration". The lambda takes unsigned char
// because tolower is undefined for negative values.
bool Has(std::string_view state, std::initializer_list<std::string_view> words) {
    std::string lower(state);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    for (std::string_view w : words)
        if (lower.find(w) != std::string::npos) return true;
    return false;
}

// Swings a limb about its top end (hip or shoulder) around x.
void Swing(std::vector<MeshPart>& parts, std::string_view name, float degrees) {
    for (MeshPart& p : parts) {
        if (p.name != name) continue;
        const glm::quat turn = glm::angleAxis(glm::radians(degrees), glm::vec3(1.f, 0.f, 0.f));
        // The top end is taken straight up from the centre, which holds for a limb whose length
        // runs along y. A leg centred at 0.35 and 0.7 tall has its pivot at 0.7; turning it 35
        // degrees moves its centre to about y 0.41, z -0.20. Positive angles thus swing the lower
        // end backward and negative ones forward.
        const glm::vec3 pivot = p.position + glm::vec3(0.f, p.scale.y * 0.5f, 0.f);
        p.position = pivot + turn * (p.position - pivot);
        p.rotation = glm::normalize(turn * p.rotation);
    }
}

}  // namespace

ModelPose ModelLibrary::Pose(const std::vector<MeshPart>& parts, std::string_view state, float phase) {
    ModelPose pose;
    pose.parts = parts;
    const float tau = glm::two_pi<float>();
    phase = std::clamp(phase, 0.f, 1.f);
    // The groups are tried in this order and the first match wins, so a name holding both "run"
    // and "attack" walks.
    if (Has(state, {"walk", "run", "move"})) {
        // A full sine starts and ends at 0, so a looping clip has no jump; the peak of 35 degrees
        // comes at phase 0.25. Each arm goes against the leg on its own side.
        const float swing = 35.f * std::sin(tau * phase);
        Swing(pose.parts, "LegLeft", swing);
        Swing(pose.parts, "LegRight", -swing);
        Swing(pose.parts, "ArmLeft", -swing);
        Swing(pose.parts, "ArmRight", swing);
        // The absolute value gives two bounces a cycle, one for each step, with the highest points
        // at phases 0.25 and 0.75.
        pose.body = glm::translate(glm::mat4(1.f), {0.f, 0.05f * std::abs(std::sin(tau * phase)), 0.f});
    } else if (Has(state, {"attack", "strike"})) {
        // Half a sine: 0 at both ends and 1 in the middle, so the arms rise and come back within
        // one clip. Negative angles lift them forward while the body's positive turn leans it
        // forward.
        const float raise = std::sin(glm::pi<float>() * phase);
        Swing(pose.parts, "ArmRight", -150.f * raise);
        Swing(pose.parts, "ArmLeft", -60.f * raise);
        pose.body = glm::rotate(glm::mat4(1.f), glm::radians(15.f * raise), {1.f, 0.f, 0.f});
    } else if (Has(state, {"hit", "hurt"})) {
        pose.body = glm::rotate(glm::mat4(1.f), glm::radians(-20.f * std::sin(glm::pi<float>() * phase)), {1.f, 0.f, 0.f});
    } else if (Has(state, {"die", "death", "dead"})) {
        // Falls on its back in the first two thirds of the clip and then lies still: phase 0.5
        // gives 67.5 degrees, and from 2/3 on it is 90. A figure that must look fallen can be
        // posed at phase 1.
        pose.body = glm::rotate(glm::mat4(1.f), glm::radians(-90.f * std::min(phase * 1.5f, 1.f)), {1.f, 0.f, 0.f});
    } else if (Has(state, {"celebrat", "win", "dance", "victory"})) {
        Swing(pose.parts, "ArmLeft", -170.f);
        Swing(pose.parts, "ArmRight", -170.f);
        pose.body = glm::translate(glm::mat4(1.f), {0.f, 0.35f * std::abs(std::sin(tau * phase)), 0.f});
    }
    return pose;
}
