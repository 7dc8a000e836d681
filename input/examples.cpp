#include "input/examples.h"

#include <array>
#include <string>

#include "input/number_text.h"

namespace offdesign {

namespace {

using ExampleRow = std::array<const char*, kExampleStageCount>;
using ExampleTable = std::array<ExampleRow, kStageRowCount>;

struct ExampleFlow {
    double pk;         // bar
    double n0;         // 1/s
    double z;          // stage count
    double ik;         // kJ/kg
    double n;          // 1/s
    double sumdH0;     // kJ/kg
    double flowRatio;  // G/G0
};

constexpr ExampleFlow kExample1Flow = {0.034, 50, 6, 2358.9, 50, 47.6, 0.6};
constexpr ExampleFlow kExample2Flow = {1.4, 100, 6, 2913.42, 84.3, 0.9, 0.6};

constexpr const char* kExample1TurbineType = "К-800-240 ЛМЗ";  // Cyrillic letters
constexpr const char* kExample2TurbineType = "P-8-10";         // a Latin P

// Rows 16 (B2), 17 (l2) and 20 (s) are in millimetres, the unit of the sheet and of the
// calculation's conversion; the c01 of stage 2 in example 2 (348 m/s) lies between its
// neighbours' 344.5 and 351.3.
// Row r, grid columns 4 to 9 (stage 6 first); element r - 1 is row r.
constexpr ExampleTable kExample1Stages = {{
    {{"64,8", "67,1", "67,1", "72,2", "72,2", "234,9"}},                   // 1 G0
    {{"0,974", "0,974", "0,973", "0,973", "0,972", "0,972"}},              // 2 Fi01
    {{"0,958", "0,958", "0,957", "0,956", "0,955", "0,955"}},              // 3 Psi0
    {{"1,025", "1", "0,985", "0,98", "0,98", "0,98"}},                     // 4 Myu01
    {{"1,02", "1", "0,98", "0,965", "0,965", "0,965"}},                    // 5 Myu02
    {{"346", "333", "357,5", "369,5", "390", "318"}},                      // 6 c01
    {{"525,5", "373,5", "334,5", "311,5", "292", "275,5"}},                // 7 w02
    {{"0,00162", "0,00162", "0,00162", "0,00162", "0,00162", "0,00036"}},  // 8 Fdu
    {{"0,0315", "0,0128", "0,0082", "0,0073", "0,0068", "0,00474"}},       // 9 Fpu
    {{"1,6", "1,6", "1,6", "1,6", "1,6", "1,19"}},                         // 10 dk
    {{"2,53", "2,22", "2,013", "1,885", "1,81", "1,56"}},                  // 11 d1
    {{"2,55", "2,225", "2,015", "1,885", "1,81", "1,56"}},                 // 12 d2
    {{"2,468", "1,173", "0,554", "0,342", "0,202", "0,524"}},              // 13 F1
    {{"3,52", "1,573", "0,809", "0,489", "0,319", "0,683"}},               // 14 F2
    {{"1", "1", "1", "1", "1", "1"}},                                      // 15 e
    {{"153", "101", "67", "46", "34", "60"}},                              // 16 B2
    {{"950", "625", "415", "285", "210", "370"}},                          // 17 l2
    {{"20,9", "16", "12,5", "12", "10", "17"}},                            // 18 alfa1
    {{"35,8", "21,1", "17,9", "16,8", "15,5", "22,1"}},                    // 19 beta2
    {{"10", "10", "10", "10", "10", "10"}},                                // 20 s
}};

// Row r, grid columns 4 to 9 (stage 6 first); element r - 1 is row r.
constexpr ExampleTable kExample2Stages = {{
    {{"20", "20", "20", "20", "20", "20"}},                                      // 1 G0
    {{"0,975", "0,973", "0,971", "0,969", "0,967", "0,964"}},                    // 2 Fi01
    {{"0,94", "0,936", "0,933", "0,952", "0,951", "0,95"}},                      // 3 Psi0
    {{"0,979", "0,978", "0,977", "0,976", "0,975", "0,973"}},                    // 4 Myu01
    {{"0,96", "0,959", "0,957", "0,957", "0,956", "0,955"}},                     // 5 Myu02
    {{"357,6", "340,4", "340,5", "344,5", "348", "351,3"}},                      // 6 c01
    {{"270,3", "242,5", "232,3", "226,1", "223,3", "219,8"}},                    // 7 w02
    {{"0,000135", "0,000135", "0,000135", "0,000135", "0,000135", "0,000135"}},  // 8 Fdu
    {{"0,00212", "0,00205", "0,00198", "0,00191", "0,00185", "0,00179"}},        // 9 Fpu
    {{"0,6", "0,6", "0,6", "0,6", "0,6", "0,6"}},                                // 10 dk
    {{"0,722", "0,6966", "0,6764", "0,6624", "0,6415", "0,6504"}},               // 11 d1
    {{"0,727", "0,7016", "0,681", "0,6662", "0,6539", "0,645"}},                 // 12 d2
    {{"0,0722", "0,05511", "0,04232", "0,03251", "0,02541", "0,02036"}},         // 13 F1
    {{"0,1058", "0,08234", "0,06405", "0,052", "0,04145", "0,03403"}},           // 14 F2
    {{"1", "1", "1", "1", "1", "1"}},                                            // 15 e
    {{"36", "36", "36", "30", "30", "30"}},                                      // 16 B2
    {{"127", "101,6", "81", "66,2", "53,9", "45"}},                              // 17 l2
    {{"15", "15", "15", "14,4", "14,2", "14"}},                                  // 18 alfa1
    {{"21,4", "21,6", "21,7", "22,1", "22", "21,9"}},                            // 19 beta2
    {{"10", "10", "10", "10", "10", "10"}},                                      // 20 s
}};

FlowTexts flowTexts(const ExampleFlow& flow, char decimalSeparator) {
    FlowTexts texts;
    texts.pk = generalNumberText(flow.pk, decimalSeparator);
    texts.n0 = generalNumberText(flow.n0, decimalSeparator);
    texts.z = generalNumberText(flow.z, decimalSeparator);
    texts.ik = generalNumberText(flow.ik, decimalSeparator);
    texts.n = generalNumberText(flow.n, decimalSeparator);
    texts.sumdH0 = generalNumberText(flow.sumdH0, decimalSeparator);
    texts.flowRatio = generalNumberText(flow.flowRatio, decimalSeparator);
    return texts;
}

InputDataSet makeExample(const ExampleFlow& flow, const char* turbineType,
                         const ExampleTable& stages, char decimalSeparator) {
    InputDataSet data;
    data.header.turbineType = turbineType;
    data.flow = flowTexts(flow, decimalSeparator);
    // The tables list the stages as the sheets do, from the last one.
    for (int k = 0; k < kExampleStageCount; ++k) {
        for (int row = 1; row <= kStageRowCount; ++row) {
            data.setStageCell(kExampleStageCount - k, kExampleStageCount, row,
                              stages[static_cast<size_t>(row - 1)][static_cast<size_t>(k)]);
        }
    }
    return data;
}

}  // namespace

InputDataSet exampleInputData(int number, char decimalSeparator) {
    switch (number) {
        case 1:
            return makeExample(kExample1Flow, kExample1TurbineType, kExample1Stages,
                               decimalSeparator);
        case 2:
            return makeExample(kExample2Flow, kExample2TurbineType, kExample2Stages,
                               decimalSeparator);
        default:
            return {};
    }
}

}  // namespace offdesign
